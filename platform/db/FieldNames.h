#pragma once

#include <string>
#include <string_view>
#include <vector>

// Field names compare without regard to letter case, by Unicode rules.
bool SameFieldName(std::string_view a, std::string_view b);

// The field names of a result's columns, so that none is empty and none occurs twice: a
// column without a name is called "COLUMN<n>" (n its position, from 1), and a name that
// an earlier column already has gets "_<k>" appended, with the smallest k that is free.
std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& columnNames);
