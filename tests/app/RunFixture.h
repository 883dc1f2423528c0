#pragma once

#include "AppTestEnvironment.h"
#include "ConversionFixture.h"
#include "support/ModalAnswer.h"

#include "ui/TButton.h"

#include <QFile>

// Runs the conversion as a click on the button does, with the dialogs answered.
class RunFixture : public ConversionFixture {
protected:
    void Click() { form->Button1->click(); }
    void ClickAnswering(const std::string& oldFile, const std::string& newFile) {
        AnswerNextFileDialog(QString::fromStdString(oldFile));
        AnswerNextFileDialog(QString::fromStdString(newFile));
        Click();
    }
    // Clicks, expecting the run to fail; returns the error box's text.
    QString ClickFailing(const std::string& oldFile, const std::string& newFile) {
        MessageBoxView box;
        AnswerNextFileDialog(QString::fromStdString(oldFile));
        AnswerNextFileDialog(QString::fromStdString(newFile));
        AnswerNextMessageBox(&box);
        Click();
        EXPECT_EQ(box.caption.toStdString(), TestApplication().Title());
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        return box.text;
    }
    bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
};
