#include "db/TADOQuery.h"
