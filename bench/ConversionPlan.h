#pragma once

#include <string>
#include <vector>

// The run's arguments to its steps, shared by the program's step-by-step pass and the anchor
// so that both do the same work in the same order.
namespace ConversionPlan {

struct TableCopy {
    std::string table;
    std::string skipField; // empty: every field is written
    std::vector<std::string> keyFields;
};

// Referring tables first, the articles last; written as the run writes them.
inline const std::vector<std::string> clearing = {"Zaduzenje stolova", "Rashod", "Sastojci",
                                                  "Artikli"};

inline const std::vector<TableCopy> copies = {
    {"artikli", "", {"ID Artikla"}},
    {"rashod", "", {"ID Artikla"}},
    {"Zaduzenje stolova", "", {"ID Artikla"}},
    {"sastojci", "id", {"artikal", "sastojak"}},
};

} // namespace ConversionPlan
