/*
 * Turns the command line of the benchmark and of the generator into one BenchOptions value. Parse
 * walks the arguments from left to right and looks each name up in two tables: one stores the
 * following text as it stands, the other sends it through Number first. Options that are not given
 * keep the defaults of the struct. A mistake ends the parse with an Exception whose text closes
 * with the usage, so a half-filled value is not returned.
 */
#include "BenchOptions.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace {

// The whole text must be digits: "12k" stops at the k and "" has no digit, so both are refused, as
// is a number too large for 64 bits. "-5" does parse, which is why the sign is tested apart. Zero
// passes.
std::int64_t Number(std::string_view option, std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw Exception(std::string(option) + " wants a number, not \"" + std::string(text) +
                        "\"\n" + BenchOptions::Usage());
    return value;
}

} // namespace

const char* BenchOptions::Usage() {
    return "usage: par2omb_bench [--articles N] [--rashod N] [--zaduzenja N] [--sastojci N]\n"
           "                     [--repeat N] [--no-scaling] [--password TEXT] [--seed N]\n"
           "                     [--work-dir DIR]\n"
           "       par2omb_bench --pass anchor|expert|program|steps|startup --old FILE --new FILE\n"
           "                     --result FILE   (the password on standard input)\n"
           "       par2omb_generate --output FILE [size options] [--password TEXT] [--seed N]\n";
}

BenchOptions BenchOptions::Parse(int argc, char** argv) {
    using Text = std::string BenchOptions::*;
    static const std::map<std::string_view, Text> texts = {
        {"--password", &BenchOptions::password}, {"--work-dir", &BenchOptions::workDir},
        {"--output", &BenchOptions::output},     {"--pass", &BenchOptions::pass},
        {"--old", &BenchOptions::oldPath},       {"--new", &BenchOptions::newPath},
        {"--result", &BenchOptions::resultPath}};
    using Setter = std::function<void(BenchOptions&, std::int64_t)>;
    static const std::map<std::string_view, Setter> numbers = {
        {"--articles", [](BenchOptions& o, std::int64_t n) { o.size.articles = n; }},
        {"--rashod", [](BenchOptions& o, std::int64_t n) { o.size.consumption = n; }},
        {"--zaduzenja", [](BenchOptions& o, std::int64_t n) { o.size.tableCharges = n; }},
        {"--sastojci", [](BenchOptions& o, std::int64_t n) { o.size.ingredients = n; }},
        {"--repeat",
         [](BenchOptions& o, std::int64_t n) {
             // Number has already refused negatives, so this raises only 0, and at least one
             // repetition is run.
             o.repeat = static_cast<int>(std::max<std::int64_t>(1, n));
         }},
        {"--seed",
         [](BenchOptions& o, std::int64_t n) { o.seed = static_cast<std::uint64_t>(n); }}};

    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // The one option without a value, so it is taken before the lookup and must not consume
        // the next argument.
        if (option == "--no-scaling") {
            options.scaling = false;
            continue;
        }
        const auto text = texts.find(option);
        const auto number = numbers.find(option);
        if (text == texts.end() && number == numbers.end())
            throw Exception("unknown option " + std::string(option) + "\n" + Usage());
        if (i + 1 >= argc)
            throw Exception(std::string(option) + " wants a value\n" + Usage());
        // The next argument is the value whatever it looks like: "--work-dir --seed" names a
        // folder "--seed". When an option is repeated, the last one wins.
        const std::string value = argv[++i];
        if (text != texts.end())
            options.*(text->second) = value;
        else
            number->second(options, Number(option, value));
    }
    return options;
}
