#pragma once

// Settles the engine's process-wide settings; to be called before any connection is opened,
// since the engine takes them only before its first use. Later calls do nothing.
void SetUpEngine();
