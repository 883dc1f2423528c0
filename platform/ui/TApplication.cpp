#include "ui/TApplication.h"
