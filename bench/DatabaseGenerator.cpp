/*
 * Fills a new encrypted database with seeded pseudo-random rows. Write creates the tables, draws
 * the article ids and then calls the table writers inside one transaction. A single SeededRandom
 * passes through them, so adding, dropping or moving a draw changes the values that come after it.
 * The writers of the referring tables pick from the drawn ids, so their references point at
 * existing articles. RowBinder sits between the writers and most of the prepared statements and
 * decides when a column becomes NULL.
 */
#include "DatabaseGenerator.h"

#include "SeededRandom.h"
#include "harness/EngineDatabase.h"
#include "harness/EngineStatement.h"
#include "rtl/Exceptions.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unordered_set>
#include <vector>

namespace {

// Declared types are the original database's names; the layer maps them to its fields.
const char* const schema = R"(
CREATE TABLE artikli ("ID Artikla" LONG PRIMARY KEY, "Naziv" TEXT(50), "Cijena" CURRENCY,
    "Jedinica" TEXT(10), "Grupa" SHORT, "Aktivan" YESNO, "Opis" MEMO, "Slika" LONGBINARY);
CREATE TABLE rashod ("ID Rashoda" LONG PRIMARY KEY, "ID Artikla" LONG, "Kolicina" DOUBLE,
    "Cijena" CURRENCY, "Datum" DATETIME, "Konobar" TEXT(30), "Napomena" MEMO);
CREATE INDEX "rashod po artiklu" ON rashod ("ID Artikla");
CREATE TABLE "Zaduzenje stolova" ("ID" LONG PRIMARY KEY, "Sto" SHORT, "ID Artikla" LONG,
    "Kolicina" DOUBLE, "Vrijeme" DATETIME);
CREATE TABLE sastojci (id INTEGER PRIMARY KEY AUTOINCREMENT, artikal LONG, sastojak LONG,
    kolicina DOUBLE);
CREATE TABLE konobari ("ID Konobara" LONG PRIMARY KEY, "Ime" TEXT(30), "Telefon" TEXT(20),
    "Aktivan" YESNO);
CREATE TABLE stolovi ("Sto" SHORT PRIMARY KEY, "Naziv" TEXT(30), "Mjesta" SHORT);
CREATE TABLE postavke ("Kljuc" TEXT(50) PRIMARY KEY, "Vrijednost" MEMO);
)";

const std::vector<std::string> dishes = {
    "Ćevapi",   "Pljeskavica",  "Šljivovica",    "Čaj od nane", "Đuveč",
    "Žuta osa", "Kafa",         "Sok od jabuke", "Pivo točeno", "Bijelo vino",
    "Čorba",    "Sarma",        "Burek",         "Ražnjići",    "Punjene paprike",
    "Kiseljak", "Rakija dunja", "Tufahija",      "Baklava",     "Kajmak"};
const std::vector<std::string> kinds = {"domaći", "veliki", "mali",   "sa lukom", "ljuti",
                                        "hladni", "topli",  "šumski", "đački",    "posebni"};
const std::vector<std::string> units = {"kom", "l", "kg", "porcija", "čaša", "flaša", "šolja"};
const std::vector<std::string> waiters = {"Đorđe Ćosić", "Željka Šarić", "Miloš Nikolić",
                                          "Ivana Čolić", "Dražen Žigić", "Ana Đukić",
                                          "Goran Kovač", "Šefik Hodžić", "Nataša Ilić"};
const std::vector<std::string> words = {
    "gost",       "traži",   "bez",    "luka",  "dodatni", "kajmak",    "račun",
    "podijeljen", "čekati",  "sto",    "uz",    "prozor",  "ljuto",     "šećera",
    "više",       "leda",    "đumbir", "žurno", "porcija", "hladno",    "poslije",
    "jela",       "dostava", "stiže",  "već",   "plaćeno", "gotovinom", "karticom"};
// Repeats act as weights: 1 fills four of the twelve places, so about a third of the draws give
// it. Values such as 0.33 and 0.1 have no exact binary form, unlike 0.5 and 0.25.
const std::vector<double> quantities = {1, 1, 1, 1, 2, 3, 0.5, 0.25, 1.5, 0.33, 0.7, 0.1};

template <class T> const T& Pick(SeededRandom& random, const std::vector<T>& items) {
    return items[random.Below(items.size())];
}

// Words joined by blanks until at least minBytes, never cut inside a letter.
std::string Words(SeededRandom& random, std::size_t minBytes) {
    // Length is counted in bytes, where a letter such as č takes two in UTF-8, and the last word
    // may overshoot minBytes.
    std::string text = Pick(random, words);
    while (text.size() < minBytes)
        text += " " + Pick(random, words);
    return text;
}

// Starts with the eight-byte PNG signature, so a size below 8 still gives 8 bytes; what follows is
// random and forms no real picture.
std::string Bytes(SeededRandom& random, std::size_t size) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    while (bytes.size() < size)
        bytes += static_cast<char>(random.Next() & 0xff);
    return bytes;
}

// Date and time as "YYYY-MM-DD HH:MM:SS", seconds after 2019-01-01 00:00:00.
std::string Timestamp(std::int64_t seconds) {
    using namespace std::chrono;
    // Example: 90061 seconds are one day, one hour, one minute and one second, which gives
    // "2019-01-02 01:01:01".
    const sys_seconds when = sys_days(year{2019} / January / 1) + std::chrono::seconds(seconds);
    const auto day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss time(when - day);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return text;
}

// Binds through small helpers that leave a column NULL with the given chance.
class RowBinder {
public:
    RowBinder(EngineStatement& statement, SeededRandom& random)
        : statement_(statement), random_(random) {}

    // The caller works out value before the NULL chance is drawn, so a column that ends up NULL
    // has still used the draws behind its value.
    void Integer(int index, std::int64_t value, unsigned nullPercent = 0) {
        if (IsNull(index, nullPercent))
            return;
        statement_.BindInteger(index, value);
    }
    void Float(int index, double value, unsigned nullPercent) {
        if (IsNull(index, nullPercent))
            return;
        statement_.BindFloat(index, value);
    }
    void Text(int index, const std::string& value, unsigned nullPercent) {
        if (IsNull(index, nullPercent))
            return;
        statement_.BindText(index, value);
    }
    void Blob(int index, const std::string& value) { statement_.BindBlob(index, value); }
    void Null(int index) { statement_.BindNull(index); }
    // Below(500) gives 0 to 499, so the amounts run from 0.50 to 50.40 in steps of 0.10.
    double Money() { return static_cast<double>(50 + random_.Below(500) * 10) / 100.0; }

private:
    // A percentage of 0 draws nothing from the generator, so raising one from 0 shifts the values
    // that follow. When this returns true the NULL is already bound, and the caller must not bind
    // the column again.
    bool IsNull(int index, unsigned nullPercent) {
        if (nullPercent == 0 || !random_.Percent(nullPercent))
            return false;
        statement_.BindNull(index);
        return true;
    }
    EngineStatement& statement_;
    SeededRandom& random_;
};

// Draws until count distinct ids are found, skipping repeats. The ids stay in the order drawn,
// which is what shuffles them in the file. Without the limit a count above a million could never
// be reached, and the loop would not end.
std::vector<std::int64_t> ArticleIds(SeededRandom& random, std::int64_t count) {
    constexpr std::int64_t largest = 1'000'000;
    if (count > largest)
        throw Exception("at most a million articles");
    std::unordered_set<std::int64_t> taken;
    std::vector<std::int64_t> ids;
    while (static_cast<std::int64_t>(ids.size()) < count) {
        const auto id = static_cast<std::int64_t>(1 + random.Below(largest));
        if (taken.insert(id).second)
            ids.push_back(id);
    }
    return ids;
}

// Some articles sell far more often than the others.
std::int64_t SoldArticle(SeededRandom& random, const std::vector<std::int64_t>& ids) {
    // Half the draws go to the first 40 ids, the rest to the whole list. With 2,000 ids a popular
    // one gets 0.5/40 + 0.5/2000 = 1.275 % of the sales, against 0.025 % for any other. ids must
    // not be empty.
    const std::uint64_t popular = std::min<std::uint64_t>(ids.size(), 40);
    return ids[random.Percent(50) ? random.Below(popular) : random.Below(ids.size())];
}

void WriteArticles(EngineDatabase& db, SeededRandom& random, const std::vector<std::int64_t>& ids) {
    EngineStatement insert(db, "INSERT INTO artikli VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    RowBinder row(insert, random);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        row.Integer(1, ids[i]);
        row.Text(2, Pick(random, dishes) + " " + Pick(random, kinds) + " " + std::to_string(i), 1);
        row.Float(3, row.Money(), 2);
        row.Text(4, Pick(random, units), 3);
        row.Integer(5, static_cast<std::int64_t>(1 + random.Below(12)), 5);
        row.Integer(6, random.Percent(80) ? 1 : 0, 2);
        // One draw splits the cases: 30 % NULL, 55 % a short text of at least 20 bytes, 15 % a
        // long one whose minimum lies between 1000 and 3999 bytes.
        const auto description = random.Below(100);
        if (description < 30)
            row.Null(7);
        else
            row.Text(7, Words(random, description < 85 ? 20 : 1000 + random.Below(3000)), 0);
        if (random.Percent(10))
            row.Blob(8, Bytes(random, 1024 + random.Below(15 * 1024)));
        else
            row.Null(8);
        insert.Run();
    }
}

// step is the number of seconds each row covers: 157,680,000 seconds over a million rows give 157.
// The inner max avoids a division by zero when count is 0; the outer one keeps step at 1 or more
// for huge counts, since a step of 0 would leave Below no range.
void WriteConsumption(EngineDatabase& db, SeededRandom& random,
                      const std::vector<std::int64_t>& ids, std::int64_t count) {
    EngineStatement insert(db, "INSERT INTO rashod VALUES (?, ?, ?, ?, ?, ?, ?)");
    RowBinder row(insert, random);
    // Five years of sales, spread over the rows in order.
    const std::int64_t step =
        std::max<std::int64_t>(1, 5 * 365 * 86400 / std::max<std::int64_t>(count, 1));
    for (std::int64_t i = 0; i < count; ++i) {
        row.Integer(1, i + 1);
        row.Integer(2, SoldArticle(random, ids));
        row.Float(3, Pick(random, quantities), 1);
        row.Float(4, row.Money(), 1);
        // The random offset stays below step, so row i always falls before row i + 1 and the dates
        // never run backwards.
        row.Text(5, Timestamp(i * step + static_cast<std::int64_t>(random.Below(step))), 1);
        row.Text(6, Pick(random, waiters), 2);
        // 94 % NULL, 5 % a short note, 1 % a long one whose minimum lies between 200 and 1999
        // bytes.
        const auto note = random.Below(100);
        if (note < 94)
            row.Null(7);
        else
            row.Text(7, Words(random, note < 99 ? 10 : 200 + random.Below(1800)), 0);
        insert.Run();
    }
}

void WriteTableCharges(EngineDatabase& db, SeededRandom& random,
                       const std::vector<std::int64_t>& ids, std::int64_t count) {
    EngineStatement insert(db, "INSERT INTO \"Zaduzenje stolova\" VALUES (?, ?, ?, ?, ?)");
    RowBinder row(insert, random);
    for (std::int64_t i = 0; i < count; ++i) {
        row.Integer(1, i + 1);
        row.Integer(2, static_cast<std::int64_t>(1 + random.Below(40)), 1);
        row.Integer(3, SoldArticle(random, ids));
        row.Float(4, Pick(random, quantities), 1);
        row.Text(5, Timestamp(static_cast<std::int64_t>(random.Below(5 * 365 * 86400))), 1);
        insert.Run();
    }
}

void WriteIngredients(EngineDatabase& db, SeededRandom& random,
                      const std::vector<std::int64_t>& ids, std::int64_t count) {
    EngineStatement insert(db, "INSERT INTO sastojci VALUES (?, ?, ?, ?)");
    RowBinder row(insert, random);
    // Gaps where rows were deleted, so the numbering of new rows starts past the count.
    std::int64_t id = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // id grows by at least 1, so the keys stay unique; about one row in twenty adds 0 to 9
        // more. SQLite's AUTOINCREMENT remembers the largest id inserted, so rows added later are
        // numbered after it.
        id += 1 + (random.Percent(5) ? static_cast<std::int64_t>(random.Below(10)) : 0);
        row.Integer(1, id);
        // Both articles are drawn evenly and independently, so the same pair can occur more than
        // once.
        row.Integer(2, ids[random.Below(ids.size())]);
        row.Integer(3, ids[random.Below(ids.size())]);
        row.Float(4, Pick(random, quantities), 2);
        insert.Run();
    }
}

void WriteUntouchedTables(EngineDatabase& db, SeededRandom& random) {
    EngineStatement waiter(db, "INSERT INTO konobari VALUES (?, ?, ?, ?)");
    RowBinder waiterRow(waiter, random);
    for (std::size_t i = 0; i < waiters.size(); ++i) {
        // The ids run 10, 17, 24 and so on up to 66.
        waiterRow.Integer(1, static_cast<std::int64_t>(10 + i * 7));
        waiterRow.Text(2, waiters[i], 0);
        waiterRow.Text(3, "06" + std::to_string(1000000 + random.Below(8999999)), 20);
        waiterRow.Integer(4, random.Percent(80) ? 1 : 0, 10);
        waiter.Run();
    }
    EngineStatement table(db, "INSERT INTO stolovi VALUES (?, ?, ?)");
    RowBinder tableRow(table, random);
    for (int sto = 1; sto <= 40; ++sto) {
        tableRow.Integer(1, sto);
        tableRow.Text(2, (sto > 30 ? "Terasa " : "Sala ") + std::to_string(sto), 5);
        tableRow.Integer(3, static_cast<std::int64_t>(2 + random.Below(7)), 5);
        table.Run();
    }
    EngineStatement setting(db, "INSERT INTO postavke VALUES (?, ?)");
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"Naziv objekta", "Kafana „Đački dom“"},
        {"PDV", "17"},
        {"Valuta", "KM"},
        {"Zaglavlje računa", Words(random, 300)}};
    for (const auto& [key, value] : settings) {
        setting.BindText(1, key);
        setting.BindText(2, value);
        setting.Run();
    }
}

} // namespace

void DatabaseGenerator::Write(const std::string& path, const std::string& password) const {
    std::filesystem::remove(path);
    EngineDatabase db(path, password, EngineDatabase::Mode::Create);
    // Pages stay in memory until the commit rather than being encrypted and spilled early.
    db.Exec("PRAGMA cache_size = -262144");
    // The writers prepare their INSERTs against these tables, so the schema has to exist before
    // they run.
    db.Exec(schema);
    SeededRandom random(seed_);
    const auto ids = ArticleIds(random, size_.articles);
    // One transaction holds the rows; if each INSERT committed by itself, SQLite would have to
    // finish a write to the file for every row.
    db.Exec("BEGIN");
    WriteArticles(db, random, ids);
    // Scaling can round a small article count down to 0. These three writers pick from ids, so
    // they are skipped then and their tables stay empty.
    if (!ids.empty()) {
        WriteConsumption(db, random, ids, size_.consumption);
        WriteTableCharges(db, random, ids, size_.tableCharges);
        WriteIngredients(db, random, ids, size_.ingredients);
    }
    WriteUntouchedTables(db, random);
    db.Exec("COMMIT");
}
