#pragma once

#include "settings/CredentialStore.h"

#include <chrono>
#include <functional>

// Starts a request and runs a local event loop until its reply comes or the time-out
// passes; a request that does not answer in time counts as Unreachable. The window keeps
// painting meanwhile but holds input back until the wait is over, so a click cannot start
// a second run inside this one. A reply that comes after the time-out is dropped.
CredentialStore::Answer AwaitAnswer(const std::function<void(CredentialStore::Reply)>& start,
                                    std::chrono::milliseconds timeout);
