#pragma once

#include <string>
#include <vector>

// What a conversion empties and refills, written as the run passes it to its steps. The run,
// its tests and the benchmark all read it from here, so that they do the same work.
namespace ConversionPlan {

struct TableCopy {
    std::string table;
    std::string skipField; // empty: every field is written
    std::vector<std::string> keyFields;
};

// Referring tables first, the articles last.
inline const std::vector<std::string> clearing = {"Zaduzenje stolova", "Rashod", "Sastojci",
                                                  "Artikli"};

// In this order: the articles get their new identifiers first, then the references to them.
inline const std::vector<TableCopy> copies = {
    {"artikli", "", {"ID Artikla"}},
    {"rashod", "", {"ID Artikla"}},
    {"Zaduzenje stolova", "", {"ID Artikla"}},
    {"sastojci", "id", {"artikal", "sastojak"}},
};

// The tables the copies read and write, in their order.
inline std::vector<std::string> CopiedTables() {
    std::vector<std::string> tables;
    for (const TableCopy& copy : copies)
        tables.push_back(copy.table);
    return tables;
}

} // namespace ConversionPlan
