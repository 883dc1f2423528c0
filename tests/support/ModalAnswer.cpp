#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {
constexpr int PollInterval = 5;   // ms
constexpr int StuckAfter = 10000; // ms

std::string Describe(QWidget& widget) {
    std::string text = widget.metaObject()->className();
    text += " \"" + widget.windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(&widget))
        text += ": " + box->text().toStdString();
    return text;
}

void Reject(QWidget& widget) {
    if (auto* dialog = qobject_cast<QDialog*>(&widget))
        dialog->reject();
    else
        widget.close();
}

struct Answer {
    const QMetaObject* kind;
    std::function<void(QWidget&)> act;
};

// Polls for the active modal widget from a timer of the application's, never from inside an
// answer: an answer may open a nested modal widget, which must be watched in turn.
class Answerer : public testing::EmptyTestEventListener {
public:
    static Answerer& Instance() {
        static Answerer* answerer = [] {
            auto* created = new Answerer; // the listener list owns it
            testing::UnitTest::GetInstance()->listeners().Append(created);
            return created;
        }();
        return *answerer;
    }

    void Queue(Answer answer) {
        queue_.push_back(std::move(answer));
        if (!timer_) {
            timer_ = new QTimer(qApp);
            QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
            timer_->start(PollInterval);
        }
    }

private:
    void OnTestEnd(const testing::TestInfo&) override {
        for (const Answer& answer : queue_)
            ADD_FAILURE() << "an answer for a " << answer.kind->className()
                          << " was queued, but no such modal widget showed";
        queue_.clear();
    }

    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (answered_ && !answered_->isVisible())
            answered_ = nullptr;
        if (modal != watched_) {
            watched_ = modal;
            deadline_.setRemainingTime(StuckAfter);
        }
        if (!modal)
            return;
        if (modal != answered_ && !queue_.empty() && queue_.front().kind->cast(modal)) {
            answered_ = modal;
            QTimer::singleShot(0, modal,
                               [act = std::move(queue_.front().act), modal] { act(*modal); });
            queue_.pop_front();
            return;
        }
        if (deadline_.hasExpired()) {
            ADD_FAILURE() << Describe(*modal)
                          << (modal == answered_ ? " stayed open after its answer"
                                                 : " showed, and no answer for it was queued");
            Reject(*modal);
            deadline_.setRemainingTime(StuckAfter);
        }
    }

    std::deque<Answer> queue_;
    QTimer* timer_ = nullptr;
    QPointer<QWidget> watched_;  // the active modal widget, for its deadline
    QPointer<QWidget> answered_; // the last widget answered, until it closes
    QDeadlineTimer deadline_;
};

template <class Widget> void Queue(std::function<void(Widget&)> act) {
    Answerer::Instance().Queue(
        {&Widget::staticMetaObject, [act](QWidget& widget) { act(static_cast<Widget&>(widget)); }});
}

FileDialogView ViewOf(QFileDialog& dialog) {
    FileDialogView view;
    view.title = dialog.windowTitle();
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo")) {
        for (int i = 0; i < types->count(); ++i)
            view.fileTypes << types->itemText(i);
        view.selectedFileType = types->currentText();
    }
    if (auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit"))
        view.nameBox = nameBox->text();
    view.directory = dialog.directory().absolutePath();
    view.acceptMode = dialog.acceptMode();
    view.native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
    view.parent = dialog.parentWidget();
    return view;
}

void Confirm(QFileDialog& dialog) {
    static_cast<QDialog&>(dialog).accept(); // as its OK button does; protected in QFileDialog
}

// Types the name as a user would: a typed name replaces what the list has selected.
void TypeAndConfirm(QFileDialog& dialog, const QString& path) {
    auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!nameBox) {
        ADD_FAILURE() << Describe(dialog) << " has no name box (a native dialog?)";
        dialog.reject();
        return;
    }
    if (auto* list = dialog.findChild<QAbstractItemView*>("listView"))
        list->clearSelection();
    nameBox->setText(path);
    Confirm(dialog);
}

MessageBoxView ViewOf(QMessageBox& box) {
    MessageBoxView view;
    view.caption = box.windowTitle();
    view.text = box.text();
    view.icon = box.icon();
    view.standardButtons = box.standardButtons();
    view.buttonCount = static_cast<int>(box.buttons().size());
    view.parent = box.parentWidget();
    return view;
}

void PressOk(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->click();
        return;
    }
    ADD_FAILURE() << Describe(box) << " has no OK button";
    box.reject();
}
} // namespace

void AnswerNextFileDialog(const QString& path, FileDialogView* shown) {
    Queue<QFileDialog>([path, shown](QFileDialog& dialog) {
        if (shown)
            *shown = ViewOf(dialog);
        TypeAndConfirm(dialog, path);
    });
}

void ConfirmNextFileDialog(FileDialogView* shown) {
    Queue<QFileDialog>([shown](QFileDialog& dialog) {
        if (shown)
            *shown = ViewOf(dialog);
        Confirm(dialog);
    });
}

void CancelNextFileDialog(FileDialogView* shown) {
    Queue<QFileDialog>([shown](QFileDialog& dialog) {
        if (shown)
            *shown = ViewOf(dialog);
        dialog.reject();
    });
}

void AnswerNextMessageBox(MessageBoxView* shown) {
    Queue<QMessageBox>([shown](QMessageBox& box) {
        if (shown)
            *shown = ViewOf(box);
        PressOk(box);
    });
}

void AnswerNextMessageBox(QString* caption, QString* text, QMessageBox::Icon* icon) {
    Queue<QMessageBox>([caption, text, icon](QMessageBox& box) {
        const MessageBoxView view = ViewOf(box);
        if (caption)
            *caption = view.caption;
        if (text)
            *text = view.text;
        if (icon)
            *icon = view.icon;
        PressOk(box);
    });
}
