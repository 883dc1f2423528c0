#include "ProgramConversion.h"

#include "ConversionPlan.h"
#include "DialogAnswerer.h"
#include "MainUnit.h"
#include "db/CopyDatabase.h"
#include "db/TWriteGroup.h"
#include "rtl/Exceptions.h"
#include "rtl/TStringList.h"
#include "ui/TApplication.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

ProgramConversion::ProgramConversion(const std::string& password)
    : password_(password), argv_{const_cast<char*>("par2omb_bench"), nullptr} {
    application_ = std::make_unique<TApplication>(argc_, argv_);
    form_ = new TMainForm(*application_, password_);
}

ProgramConversion::~ProgramConversion() = default;

void ProgramConversion::RunThroughButton(const std::string& oldPath, const std::string& newPath,
                                         StepClock& clock) {
    DialogAnswerer answerer({QString::fromStdString(oldPath), QString::fromStdString(newPath)},
                            [&clock] { clock.Restart(); });
    form_->Button1Click(form_->Button1);
    clock.Lap("run");
    if (answerer.Answered() != 2 || !answerer.Messages().isEmpty() ||
        form_->OD->FileName() != oldPath || form_->SD->FileName() != newPath)
        throw Exception(
            "the run did not go as a user's would: " + std::to_string(answerer.Answered()) +
            " of 2 file dialogs answered, " + "taken: \"" + form_->OD->FileName() + "\" and \"" +
            form_->SD->FileName() + "\"; " + answerer.Messages().join("; ").toStdString());
}

void ProgramConversion::RunStepByStep(const std::string& oldPath, const std::string& newPath,
                                      StepClock& clock) {
    clock.Restart();
    CopyDatabase(oldPath, newPath, *password_.Password());
    clock.Lap("copy");
    form_->OpenDatabases(oldPath, newPath);
    clock.Lap("open");
    // As the run does: the writes grouped, so that they are not one disk sync each.
    TWriteGroup writes(*form_->NewADOC);
    form_->BuildArticleMap();
    clock.Lap("map");
    form_->ClearTables(ConversionPlan::clearing);
    clock.Lap("clear");
    for (const auto& copy : ConversionPlan::copies) {
        TStringList keyFields;
        for (const auto& key : copy.keyFields)
            keyFields.Add(key);
        form_->CopyTable(copy.table, copy.skipField, keyFields);
        clock.Lap(copy.table);
    }
    writes.Commit();
    clock.Lap("commit");
}
