#include "db/TIntegerField.h"
