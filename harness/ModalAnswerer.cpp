/*
 * Watches for modal widgets with a repeating timer, which keeps firing inside a dialog's own event
 * loop while the code that opened it is blocked. Each poll compares the active modal widget with
 * the one last seen and the one last answered, then posts the next fitting answer or the fallback
 * to it. A widget that stays up until the deadline is reported and rejected.
 */
#include "ModalAnswerer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
constexpr int PollInterval = 5;   // ms
constexpr int StuckAfter = 10000; // ms
} // namespace

ModalAnswerer::ModalAnswerer(Report report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(PollInterval);
}

void ModalAnswerer::Queue(const QMetaObject& kind, Act act) {
    queue_.push_back({&kind, std::move(act)});
}

std::vector<std::string> ModalAnswerer::DropQueued() {
    std::vector<std::string> kinds;
    for (const Answer& answer : queue_)
        kinds.emplace_back(answer.kind->className());
    queue_.clear();
    return kinds;
}

void ModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Once hidden, the widget is forgotten, so that the same object shown again can be answered
    // again.
    if (answered_ && !answered_->isVisible())
        answered_ = nullptr;
    // A change of the active widget starts a new deadline, so a nested dialog gets its own full 10
    // s.
    if (modal != watched_) {
        watched_ = modal;
        deadline_.setRemainingTime(StuckAfter);
    }
    if (!modal)
        return;
    if (modal != answered_ && modal->isVisible()) {
        Act act;
        // The front of the queue alone is tried, which keeps the order. cast gives null unless the
        // widget is of that class or derived from it.
        if (!queue_.empty() && queue_.front().kind->cast(modal)) {
            act = std::move(queue_.front().act);
            queue_.pop_front();
        } else {
            act = fallback_;
        }
        if (act) {
            // Marked before the answer runs, so that a poll coming in between does not post a
            // second one.
            answered_ = modal;
            // From the modal widget's own event loop, and never once it is gone.
            QTimer::singleShot(0, modal, [act = std::move(act), modal] { act(*modal); });
            return;
        }
    }
    if (deadline_.hasExpired()) {
        report_(DescribeModal(*modal) + (modal == answered_
                                             ? " stayed open after its answer"
                                             : " showed, and no answer for it was queued"));
        RejectModal(*modal);
        // A widget that does not close when rejected gets another 10 s, then is reported again.
        deadline_.setRemainingTime(StuckAfter);
    }
}

std::string DescribeModal(QWidget& widget) {
    std::string text = widget.metaObject()->className();
    text += " \"" + widget.windowTitle().toStdString() + "\"";
    // A message box titled Error with the text "disk full" reads: QMessageBox "Error": disk full.
    if (auto* box = qobject_cast<QMessageBox*>(&widget))
        text += ": " + box->text().toStdString();
    return text;
}

void RejectModal(QWidget& widget) {
    // reject ends a dialog's exec with the result Rejected; a widget that is no dialog has no such
    // result and is closed.
    if (auto* dialog = qobject_cast<QDialog*>(&widget))
        dialog->reject();
    else
        widget.close();
}

void ConfirmFileDialog(QFileDialog& dialog) {
    // accept is public in QDialog and virtual, so the call through the base still runs
    // QFileDialog's own version.
    static_cast<QDialog&>(dialog).accept(); // protected in QFileDialog
}

bool TypeAndConfirm(QFileDialog& dialog, const QString& path) {
    // The box is found by the object name that Qt's own file dialog gives it.
    auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!nameBox) {
        dialog.reject();
        return false;
    }
    // A typed name counts only while the list has nothing selected.
    if (auto* list = dialog.findChild<QAbstractItemView*>("listView"))
        list->clearSelection();
    nameBox->setText(path);
    ConfirmFileDialog(dialog);
    return true;
}
