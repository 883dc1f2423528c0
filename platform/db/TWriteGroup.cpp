#include "db/TWriteGroup.h"
