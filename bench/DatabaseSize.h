#pragma once

#include <cmath>
#include <cstdint>

// How many rows a generated file holds in each of the four converted tables.
struct DatabaseSize {
    std::int64_t articles = 2'000;
    std::int64_t consumption = 1'000'000; // rashod
    std::int64_t tableCharges = 100'000;  // Zaduzenje stolova
    std::int64_t ingredients = 20'000;    // sastojci

    std::int64_t Rows() const { return articles + consumption + tableCharges + ingredients; }

    DatabaseSize Scaled(double factor) const {
        const auto scale = [factor](std::int64_t rows) {
            return static_cast<std::int64_t>(std::llround(static_cast<double>(rows) * factor));
        };
        return {scale(articles), scale(consumption), scale(tableCharges), scale(ingredients)};
    }
};
