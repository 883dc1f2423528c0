#pragma once

#include <string>
#include <vector>

// An unsorted list of names whose look-up ignores letter case by Unicode rules.
class TStringList {
public:
    int Add(const std::string& text);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (%d)" outside 0..Count()-1.
    const std::string& Strings(int index) const;
    // Position of the first entry equal to text, letter case ignored; -1 when none.
    int IndexOf(const std::string& text) const;

private:
    std::vector<std::string> items_;
};
