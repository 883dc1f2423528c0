#pragma once

#include <string>
#include <string_view>

// What a connection string names: the database file and its password.
// The string is a list of key=value parts separated by ";". Keys match without regard
// to letter case, blanks around a key are ignored, and unknown keys are ignored; when a
// key occurs twice the later part counts. A value that starts with a double quote runs to
// the closing quote, an inner double quote written twice (blanks after it are ignored);
// any other value is taken exactly as it stands, up to the next ";".
struct ConnectionProperties {
    std::string dataSource;
    std::string password;

    // Raises EOleException for a string it cannot read, a provider other than
    // Microsoft.Jet.OLEDB.4.0 and a missing data source. No message quotes the string.
    static ConnectionProperties Parse(std::string_view text);
};
