#pragma once

#include "rtl/TComponent.h"

#include <QWidget>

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

    void Button1Click(TButton* Sender);
    void OpenDatabases(const std::string& OldPath, const std::string& NewPath);
    void BuildArticleMap();
    void ClearTables(std::vector<std::string> Tables);
    void CopyTable(const std::string& TableName, const std::string& SkipName,
                   const TStringList& KeyFields);

private:
    TApplication& application_;
    DatabasePasswordSetting& password_;
};
