#include "db/TDataSet.h"
