// Writes one generated database file, for runs and profiles of single passes.
#include "BenchOptions.h"
#include "DatabaseGenerator.h"
#include "rtl/Exceptions.h"

#include <iostream>

int main(int argc, char** argv) {
    try {
        const BenchOptions options = BenchOptions::Parse(argc, argv);
        if (options.output.empty())
            throw Exception(std::string("--output is missing\n") + BenchOptions::Usage());
        DatabaseGenerator(options.size, options.seed).Write(options.output, options.password);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
}
