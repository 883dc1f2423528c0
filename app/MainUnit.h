#pragma once

#include "rtl/TComponent.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class DatabasePasswordSetting;
class TADOConnection;
class TApplication;
class TButton;
class TClientDataSet;
class TIntegerField;
class TOpenDialog;
class TSaveDialog;
class TStringList;

// The main window: its components, and the conversion its one button runs.
class TMainForm : public QWidget, public TComponent {
public:
    // Creates the window and its components as the form description lists them.
    TMainForm(TApplication& application, DatabasePasswordSetting& password);
    ~TMainForm() override;

    TClientDataSet* MapCDS;
    TIntegerField* MapCDSoldid;
    TIntegerField* MapCDSnewid;
    TADOConnection* OldADOC;
    TADOConnection* NewADOC;
    TButton* Button1;
    TOpenDialog* OD;
    TSaveDialog* SD;

    // One whole conversion: asks for the old and the new file, copies the old to the new
    // path and rewrites the article identifiers of four tables of the copy.
    void Button1Click(TButton* Sender);
    void OpenDatabases(const std::string& OldPath, const std::string& NewPath);
    void BuildArticleMap();
    void ClearTables(std::vector<std::string> Tables);
    void CopyTable(const std::string& TableName, const std::string& SkipName,
                   const TStringList& KeyFields);

private:
    bool event(QEvent* event) override;

    TApplication& application_;
    DatabasePasswordSetting& password_;
    // The password a run asked for once, before its work began; empty outside a run.
    std::optional<std::string> runPassword_;
    bool placed_ = false;
};
