#pragma once

#include "StepClock.h"

#include <string>

// The same conversion written as set-based SQL in the same engine: the yardstick for the
// program. It copies the old file to the new path, attaches the old file to the copy,
// numbers the articles in the order the old file stores them (the first 400 keep their
// position, later ones get position + 350), empties the four tables and refills them
// through the numbering, all in one transaction. Each step is timed on the clock.
//
// The expert's form adds what a hand at this engine would: freed pages not zeroed, temporary
// data on disk, and the non-unique indexes of the four tables dropped after the clearing and
// made again from their SQL text after the refill (timed as "index builds").
class AnchorConversion {
public:
    enum class Form { Plain, Expert };

    static void Run(const std::string& oldPath, const std::string& newPath,
                    const std::string& password, StepClock& clock, Form form = Form::Plain);
};
