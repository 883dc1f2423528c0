/*
 * Rewrites Jet statements for SQLite and recognises the ones that empty a table. A small
 * forward-only cursor reads the words at the head of a statement; FromJetSql uses it for the
 * "DELETE * FROM" prefix and then copies the rest itself, character by character, keeping quoted
 * stretches intact. WholeTableDeleted reads the whole statement with the cursor and works on the
 * Jet text, not on the rewritten one.
 */
#include "db/SqlText.h"

#include <cctype>

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads forward through text it does not own, so the text must outlive it. A Word or Char that
// does not match leaves the position where it was, which lets a caller try an optional part and
// ignore the result.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    size_t Position() const { return at_; }
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_]))
            ++at_;
    }
    // Consumes word (letter case ignored) when it stands there as a whole word.
    bool Word(std::string_view word) {
        // The position never passes the end, so this subtraction cannot wrap.
        if (text_.size() - at_ < word.size())
            return false;
        // Only the text is raised to upper case, so word has to be given in capitals.
        for (size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[at_ + i])) != word[i])
                return false;
        // Keeps "FROM" from matching the start of "FROMAGE".
        if (at_ + word.size() < text_.size() && IsWordChar(text_[at_ + word.size()]))
            return false;
        at_ += word.size();
        return true;
    }
    bool AtEnd() const { return at_ >= text_.size(); }
    bool Char(char c) {
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    // A name in square brackets, in double quotes (an inner quote doubled) or plain.
    std::optional<std::string> Name() {
        if (Char('[')) {
            // Brackets have no escape: the name ends at the first "]", and blanks inside it are
            // kept.
            const size_t close = text_.find(']', at_);
            if (close == std::string_view::npos)
                return std::nullopt;
            std::string name(text_.substr(at_, close - at_));
            at_ = close + 1;
            return name;
        }
        if (Char('"')) {
            std::string name;
            while (at_ < text_.size()) {
                const char c = text_[at_++];
                // A quote followed by another stands for one quote in the name, so "a""b" reads as
                // a"b; a quote with anything else after it ends the name.
                if (c != '"')
                    name += c;
                else if (!Char('"'))
                    return name;
                else
                    name += '"';
            }
            return std::nullopt;
        }
        const size_t start = at_;
        while (at_ < text_.size() && IsWordChar(text_[at_]))
            ++at_;
        if (at_ == start)
            return std::nullopt;
        return std::string(text_.substr(start, at_ - start));
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Where the text after a leading "DELETE * FROM" starts, or 0 when it has none.
size_t AfterDeleteStarFrom(std::string_view jet) {
    Cursor cursor(jet);
    cursor.SkipBlanks();
    if (!cursor.Word("DELETE"))
        return 0;
    cursor.SkipBlanks();
    if (!cursor.Char('*'))
        return 0;
    cursor.SkipBlanks();
    // Zero can mean "no prefix" because a match has always moved past the words. For "DELETE *
    // FROM [a]" the result is 13, and the copying in FromJetSql resumes at the blank before the
    // bracket.
    return cursor.Word("FROM") ? cursor.Position() : 0;
}

} // namespace

std::string QuotedIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string FromJetSql(std::string_view jet) {
    std::string sql;
    size_t at = AfterDeleteStarFrom(jet);
    if (at != 0)
        sql = "DELETE FROM";
    while (at < jet.size()) {
        const char c = jet[at];
        if (c == '\'' || c == '"') {
            // A literal or identifier runs to its closing quote; a doubled quote stays inside.
            size_t end = jet.find(c, at + 1);
            // In 'it''s' the first find stops at index 3, sees the quote at 4 and searches on from
            // 5, ending at 6. Without this, a bracket later in the literal could be taken for an
            // identifier.
            while (end != std::string_view::npos && end + 1 < jet.size() && jet[end + 1] == c)
                end = jet.find(c, end + 2);
            // A literal with no closing quote is copied to the end of the text unchanged.
            end = end == std::string_view::npos ? jet.size() : end + 1;
            sql.append(jet.substr(at, end - at));
            at = end;
        } else if (c == '[') {
            // An unclosed bracket is left for the engine to refuse.
            const size_t close = jet.find(']', at);
            const size_t end = close == std::string_view::npos ? jet.size() : close + 1;
            if (close == std::string_view::npos)
                sql.append(jet.substr(at));
            else
                sql += QuotedIdentifier(jet.substr(at + 1, close - at - 1));
            at = end;
        } else {
            sql += c;
            ++at;
        }
    }
    return sql;
}

std::optional<std::string> WholeTableDeleted(std::string_view jet) {
    Cursor cursor(jet);
    cursor.SkipBlanks();
    if (!cursor.Word("DELETE"))
        return std::nullopt;
    cursor.SkipBlanks();
    cursor.Char('*');
    cursor.SkipBlanks();
    if (!cursor.Word("FROM"))
        return std::nullopt;
    cursor.SkipBlanks();
    std::optional<std::string> table = cursor.Name();
    cursor.SkipBlanks();
    cursor.Char(';');
    cursor.SkipBlanks();
    // "DELETE FROM t WHERE id = 1" leaves the cursor at the W, so it names no table. A name that
    // could not be read is already empty here and gives nothing either.
    return cursor.AtEnd() ? table : std::nullopt;
}
