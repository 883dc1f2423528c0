#include "db/TADOConnection.h"
