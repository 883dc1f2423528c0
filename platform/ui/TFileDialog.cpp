#include "ui/TFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// The longest path the program takes from a dialog, in characters.
constexpr qsizetype MaxPathLength = 259;

// "display|pattern|display|pattern" as Qt's "display (pattern pattern)" entries. Qt would
// show the part in brackets too; HideNameFilterDetails keeps the display text alone.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

QString Suffix(const std::string& defaultExt) {
    QString suffix = QString::fromStdString(defaultExt);
    if (suffix.startsWith("*."))
        suffix.remove(0, 2);
    return suffix; // Qt drops a leading "." itself
}

qsizetype CharacterCount(const QString& text) {
    return text.toUcs4().size();
}

// The name box shows the path as it was: its name in its folder, or the whole path where
// that folder is gone. There selectFile would cut the path against whatever folder the
// dialog shows, and Qt has no public call that puts a whole path in the box.
void PreFill(QFileDialog& dialog, const QString& path) {
    if (QFileInfo(path).absoluteDir().exists()) {
        dialog.selectFile(path);
        return;
    }
    if (auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit"))
        nameBox->setText(path);
}
} // namespace

TFileDialog::TFileDialog(TComponent* owner, Mode mode) : TComponent(owner), mode_(mode) {}

bool TFileDialog::Execute() {
    QFileDialog dialog(dynamic_cast<QWidget*>(Owner()), QString::fromStdString(title_));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                      QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode_ == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setNameFilters(NameFilters(filter_));
    dialog.setDefaultSuffix(Suffix(defaultExt_));
    if (!fileName_.empty())
        PreFill(dialog, QFile::decodeName(fileName_.c_str()));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.size() != 1)
        return false;
    const QString path = QFileInfo(chosen.front()).absoluteFilePath();
    if (CharacterCount(path) > MaxPathLength)
        return false;
    fileName_ = QFile::encodeName(path).toStdString();
    return true;
}
