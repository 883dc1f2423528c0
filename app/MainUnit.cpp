#include "MainUnit.h"

#include "ConversionPlan.h"
#include "db/CopyDatabase.h"
#include "db/DatabaseFile.h"
#include "db/TADOConnection.h"
#include "db/TADOQuery.h"
#include "db/TClientDataSet.h"
#include "db/TIntegerField.h"
#include "db/TWriteGroup.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/Format.h"
#include "rtl/PathLock.h"
#include "rtl/TStringList.h"
#include "settings/DatabasePasswordSetting.h"
#include "ui/TApplication.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QScopeGuard>

#include <memory>

namespace {

// Positions above 400 skip the identifiers 401 to 750.
int NewArticleId(int Position) {
    return Position > 400 ? Position + 350 : Position;
}

// A value that would end its piece early, or lose its outer blanks, goes in double quotes
// with inner quotes doubled; every other value stands as it is.
std::string ConnectionValue(const std::string& Value) {
    const bool plain = Value.find_first_of(";\"") == std::string::npos &&
                       (Value.empty() || (Value.front() != ' ' && Value.back() != ' '));
    if (plain)
        return Value;
    std::string quoted = "\"";
    for (char c : Value) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string ConnectionString(const std::string& Path, const std::string& Password) {
    return Format("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s;Jet OLEDB:Database Password=",
                  ConnectionValue(Path).c_str()) +
           ConnectionValue(Password) + ";";
}

enum class FieldRole { Skip, Key, Plain };

FieldRole RoleOf(const std::string& FieldName, const std::string& SkipName,
                 const TStringList& KeyFields) {
    if (FieldName == SkipName)
        return FieldRole::Skip;
    return KeyFields.IndexOf(FieldName) >= 0 ? FieldRole::Key : FieldRole::Plain;
}

} // namespace

void TMainForm::Button1Click(TButton*) {
    if (!OD->Execute())
        return;
    if (!SD->Execute())
        return;
    // Converting a file into itself would empty its tables before reading them.
    if (SameFile(OD->FileName(), SD->FileName()))
        throw Exception("The old and the new database must be two different files");
    // The engine would take such a file for the old database's own and delete it.
    if (IsEngineFileOf(OD->FileName(), SD->FileName()))
        throw Exception(
            "The new database cannot be the old database's -journal, -wal or -shm file");
    runPassword_ = password_.Password();
    if (!runPassword_)
        return;
    const auto forgetPassword = qScopeGuard([this] { runPassword_.reset(); });

    TScreen& Screen = application_.Screen();
    const TCursor Save = Screen.Cursor();
    Screen.SetCursor(crHourGlass);
    auto KeyFields = std::make_unique<TStringList>();
    const auto cleanUp = qScopeGuard([&] {
        KeyFields.reset();
        // Queries that a failed step leaves with the window must not keep a file locked.
        OldADOC->CloseQueries();
        NewADOC->CloseQueries();
        Screen.SetCursor(Save);
    });

    // A second run into the same file would replace the file this one converts.
    const PathLock targetLock(SD->FileName());
    if (targetLock.Busy())
        throw Exception("Another conversion is writing the new database");
    // A failed copy ends the run: converting whatever older file stands there is wrong.
    CopyDatabase(OD->FileName(), SD->FileName(), *runPassword_);
    OpenDatabases(OD->FileName(), SD->FileName());
    // Reading or clearing a view or a virtual table would run SQL of the file's own.
    const std::vector<std::string> Converted = ConversionPlan::CopiedTables();
    OldADOC->RequireOrdinaryTables(Converted);
    NewADOC->RequireOrdinaryTables(Converted);
    // Every statement below still stands by itself; the group only spares a disk sync each,
    // and keeps what was done when an error ends the run, unless the engine rolls the whole
    // group back (see TWriteGroup.h): then the new file is the plain copy.
    TWriteGroup writes(*NewADOC);
    BuildArticleMap();
    ClearTables(ConversionPlan::clearing);
    const std::vector<std::string>* Filled = nullptr; // the key fields the list holds
    for (const ConversionPlan::TableCopy& Copy : ConversionPlan::copies) {
        // Copies in a row with the same key fields share one filling of the list.
        if (!Filled || *Filled != Copy.keyFields) {
            KeyFields->Clear();
            for (const std::string& Key : Copy.keyFields)
                KeyFields->Add(Key);
            Filled = &Copy.keyFields;
        }
        CopyTable(Copy.table, Copy.skipField, *KeyFields);
    }
    writes.Commit();
}

void TMainForm::OpenDatabases(const std::string& OldPath, const std::string& NewPath) {
    // Outside a run (nothing asked yet) the setting is asked here.
    const std::string Password = runPassword_ ? *runPassword_ : password_.Password().value_or("");
    if (NewADOC->Connected())
        NewADOC->Close();
    if (OldADOC->Connected())
        OldADOC->Close();
    NewADOC->SetConnectionString(Widen(ConnectionString(NewPath, Password)));
    NewADOC->Open();
    OldADOC->SetConnectionString(Widen(ConnectionString(OldPath, Password)));
    OldADOC->Open();
}

void TMainForm::BuildArticleMap() {
    MapCDS->EmptyDataSet();
    // Not a unique_ptr: the query belongs to the window, which keeps it after a failure and
    // frees it when it goes; only a step that completes frees its query itself.
    auto* Query = new TADOQuery(this);
    Query->SetConnection(OldADOC);
    Query->SetSQL("SELECT * FROM artikli");
    Query->Open();
    Query->First();
    int Position = 1;
    while (!Query->Eof()) {
        MapCDS->Append();
        MapCDSoldid->SetAsInteger(Query->FieldByName("ID Artikla").AsInteger());
        MapCDSnewid->SetAsInteger(NewArticleId(Position));
        MapCDS->Post();
        Query->Next();
        ++Position;
    }
    delete Query;
}

void TMainForm::ClearTables(std::vector<std::string> Tables) {
    std::unique_ptr<Recordset> Result;
    for (const std::string& Table : Tables) {
        Result.reset();
        Result = NewADOC->Execute(Widen(Format("DELETE * FROM [%s]", Table.c_str())),
                                  TCommandType::cmdText, 0);
    }
}

void TMainForm::CopyTable(const std::string& TableName, const std::string& SkipName,
                          const TStringList& KeyFields) {
    // The window's, as in BuildArticleMap: freed here only when the copy completes.
    auto* Dest = new TADOQuery(this);
    auto* Source = new TADOQuery(this);
    Dest->SetConnection(NewADOC);
    Source->SetConnection(OldADOC);
    Dest->SetSQL(Format("SELECT * FROM [%s]", TableName.c_str()));
    Source->SetSQL(Format("SELECT * FROM [%s]", TableName.c_str()));
    Dest->Open();
    Source->Open();
    Dest->First();
    Source->First();
    // Field names do not change while the queries are open: each role is worked out once.
    std::vector<FieldRole> Roles;
    while (!Source->Eof()) {
        Dest->Append();
        const int FieldCount = Source->FieldCount();
        for (int k = 0; k < FieldCount; ++k) {
            TField& Target = Dest->Fields(k);
            if (k == static_cast<int>(Roles.size()))
                Roles.push_back(RoleOf(Target.FieldName(), SkipName, KeyFields));
            switch (Roles[k]) {
            case FieldRole::Skip:
                break;
            case FieldRole::Key:
                // An article the map does not hold is no article of the new file either.
                if (MapCDS->Locate("oldid", Variant(Source->Fields(k).AsInteger())))
                    Target.SetAsInteger(MapCDSnewid->AsInteger());
                else
                    Target.SetValue(Variant());
                break;
            case FieldRole::Plain:
                Target.SetValue(Source->Fields(k).Value());
                break;
            }
        }
        Dest->Post();
        Source->Next();
    }
    delete Dest;
    delete Source;
}
