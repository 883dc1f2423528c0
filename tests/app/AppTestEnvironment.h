#pragma once

#include "ui/TApplication.h"

// The one application object of the test run.
TApplication& TestApplication();
