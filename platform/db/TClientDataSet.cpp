#include "db/TClientDataSet.h"
