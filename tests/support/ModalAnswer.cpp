/*
 * Carries out the answers that tests queue for file dialogs and message boxes. Each public
 * function wraps its answer in a lambda and passes it through Queue() to the one ModalAnswerer of
 * the run. The lambda runs later, once the widget shows: it records the view first and then closes
 * the widget. The pointers given by the caller must therefore stay valid until then.
 */
#include "ModalAnswer.h"

#include "harness/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The answerer of the test run, whose reports fail the running test; an answer still
// queued when a test ends fails it too.
class TestAnswerer : public testing::EmptyTestEventListener {
public:
    static ModalAnswerer& Instance() {
        // Registered with GoogleTest once, at the first queued answer; the static keeps later
        // calls from adding it again.
        static TestAnswerer* listener = [] {
            auto* created = new TestAnswerer; // the listener list owns it
            testing::UnitTest::GetInstance()->listeners().Append(created);
            return created;
        }();
        // Empty at the first call, and again after the application that owned the answerer was
        // destroyed.
        if (!listener->answerer_)
            listener->answerer_ =
                new ModalAnswerer([](const std::string& report) { ADD_FAILURE() << report; },
                                  qApp); // goes with the application, its timer with it
        return *listener->answerer_;
    }

private:
    void OnTestEnd(const testing::TestInfo&) override {
        if (!answerer_)
            return;
        // Emptying the queue keeps a leftover answer from being given to a widget of the next
        // test.
        for (const std::string& kind : answerer_->DropQueued())
            ADD_FAILURE() << "an answer for a " << kind
                          << " was queued, but no such modal widget showed";
    }

    // Becomes null by itself when the application deletes the answerer, so no dangling pointer is
    // used.
    QPointer<ModalAnswerer> answerer_;
};

template <class Widget> void Queue(std::function<void(Widget&)> act) {
    TestAnswerer::Instance().Queue<Widget>(std::move(act));
}

FileDialogView ViewOf(QFileDialog& dialog) {
    FileDialogView view;
    view.title = dialog.windowTitle();
    // Looks the boxes up by the object names that Qt's own dialog gives them; if one is not found,
    // its fields stay empty.
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo")) {
        for (int i = 0; i < types->count(); ++i)
            view.fileTypes << types->itemText(i);
        view.selectedFileType = types->currentText();
    }
    if (auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit"))
        view.nameBox = nameBox->text();
    view.directory = dialog.directory().absolutePath();
    view.acceptMode = dialog.acceptMode();
    // Tells whether a native dialog was allowed, read from the option and not from what is on the
    // screen.
    view.native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
    view.parent = dialog.parentWidget();
    return view;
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
    // The box is still closed after the report, as otherwise the code under test would wait in it.
    ADD_FAILURE() << DescribeModal(box) << " has no OK button";
    box.reject();
}
} // namespace

void AnswerNextFileDialog(const QString& path, FileDialogView* shown) {
    // The path is copied into the lambda, because the caller's string may be gone when the dialog
    // shows.
    Queue<QFileDialog>([path, shown](QFileDialog& dialog) {
        // Must come before the typing, or the view would hold the typed path instead of the name
        // the dialog offered.
        if (shown)
            *shown = ViewOf(dialog);
        if (!TypeAndConfirm(dialog, path))
            ADD_FAILURE() << DescribeModal(dialog) << " has no name box (a native dialog?)";
    });
}

void ConfirmNextFileDialog(FileDialogView* shown) {
    Queue<QFileDialog>([shown](QFileDialog& dialog) {
        if (shown)
            *shown = ViewOf(dialog);
        ConfirmFileDialog(dialog);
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
        // Read before OK is pressed; each of the three pointers may be null.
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
