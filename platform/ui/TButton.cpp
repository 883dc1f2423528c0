#include "ui/TButton.h"
