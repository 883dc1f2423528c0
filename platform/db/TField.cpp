#include "db/TField.h"
