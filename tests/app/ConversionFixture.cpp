/*
 * Builds the database files the conversion tests work on, in a temporary folder. MakeOldFile
 * writes the old file from a fixed schema and generated articles, CopyOldFile puts a copy at the
 * new path, and Rows reads a table back for comparison. The order matters: the copy holds what the
 * old file had at that moment.
 */
#include "ConversionFixture.h"

#include "AppTestEnvironment.h"
#include "db/CopyDatabase.h"

#include <cstdio>

namespace {
// "ID Artikla" is LONG, not INTEGER, PRIMARY KEY, so it is no alias of SQLite's rowid and may hold
// NULL.
const char* const kSchema = R"(
CREATE TABLE artikli ("ID Artikla" LONG PRIMARY KEY, "Naziv" TEXT(50), "Cijena" CURRENCY,
                      "Opis" MEMO, "Slika" LONGBINARY);
CREATE TABLE rashod ("ID" LONG PRIMARY KEY, "ID Artikla" LONG, "Kolicina" DOUBLE,
                     "Datum" DATETIME);
CREATE TABLE "Zaduzenje stolova" ("Sto" SHORT, "ID Artikla" LONG, "Kolicina" DOUBLE);
CREATE TABLE sastojci (id INTEGER PRIMARY KEY AUTOINCREMENT, artikal LONG, sastojak LONG,
                       kolicina DOUBLE);
CREATE TABLE konobari (id LONG, ime TEXT(30));
INSERT INTO konobari VALUES (1, 'Đorđe'), (2, NULL);
)";
std::string Hex4(std::size_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04zx", value & 0xffff);
    return text;
}

} // namespace

ConversionFixture::ConversionFixture()
    : form(std::make_unique<TMainForm>(TestApplication(), password)),
      oldPath(Path("stara baza.dtb")), newPath(Path("nova baza.dtb")) {}

ConversionFixture::~ConversionFixture() = default;

std::string ConversionFixture::Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
}

TestDatabase ConversionFixture::Database(const std::string& path) const {
    return TestDatabase(path, *password.value);
}

void ConversionFixture::MakeOldFile(const std::vector<std::optional<int>>& articleIds) {
    TestDatabase old = Database(oldPath);
    old.Exec(kSchema);
    // One transaction around all rows spares a commit for each insert.
    old.Exec("BEGIN");
    for (std::size_t i = 0; i < articleIds.size(); ++i) {
        const std::string id = articleIds[i] ? std::to_string(*articleIds[i]) : "NULL";
        const std::string n = std::to_string(i + 1);
        // For i = 1 and id 20 the row is (20, 'Čaj 2', 2.5, NULL, x'00ff0001').
        old.Exec("INSERT INTO artikli VALUES (" + id + ", 'Čaj " + n + "', " + n + ".5, " +
                 (i % 2 ? "NULL" : "'opis " + n + "'") + ", x'00ff" + Hex4(i) + "')");
    }
    old.Exec("COMMIT");
}

void ConversionFixture::CopyOldFile() {
    CopyDatabase(oldPath, newPath, *password.value);
}

TextRows ConversionFixture::Rows(const std::string& path, const std::string& table) const {
    return Database(path).Rows("SELECT * FROM \"" + table + "\" ORDER BY rowid");
}
