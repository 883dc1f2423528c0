#pragma once

#include <string>

// One line naming the machine: the cores this process may use (as nproc counts them), the
// processor's model and the memory.
std::string MachineDescription();
