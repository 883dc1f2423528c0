#include "ui/TFileDialog.h"
