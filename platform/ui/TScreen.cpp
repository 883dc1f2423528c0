#include "ui/TScreen.h"
