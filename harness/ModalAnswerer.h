#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QFileDialog;

// Answers the application's modal widgets as they come up, without blocking whoever runs
// the code that shows them: queue the answers first, then run that code. Each answer goes,
// in the order queued, to the next modal widget of its kind; a widget that the next answer
// does not fit gets the fallback, when one is set. A widget left unanswered, or still open
// 10 s after its answer, is reported and rejected, so that nothing waits for ever.
class ModalAnswerer : public QObject {
public:
    using Act = std::function<void(QWidget&)>;
    using Report = std::function<void(const std::string&)>;

    explicit ModalAnswerer(Report report, QObject* parent = nullptr);

    void Queue(const QMetaObject& kind, Act act);
    template <class Widget> void Queue(std::function<void(Widget&)> act) {
        Queue(Widget::staticMetaObject,
              [act = std::move(act)](QWidget& widget) { act(static_cast<Widget&>(widget)); });
    }
    void SetFallback(Act act) { fallback_ = std::move(act); }
    // The class names of the answers still queued, which are dropped.
    std::vector<std::string> DropQueued();

private:
    struct Answer {
        const QMetaObject* kind;
        Act act;
    };
    // From the timer, never from inside an answer: an answer may open a nested modal
    // widget, which must be watched in turn.
    void Poll();

    Report report_;
    Act fallback_;
    std::deque<Answer> queue_;
    QTimer timer_;
    QPointer<QWidget> watched_;  // the active modal widget, for its deadline
    QPointer<QWidget> answered_; // the last widget answered, until it closes
    QDeadlineTimer deadline_;
};

// The widget's class and title, and a message box's text.
std::string DescribeModal(QWidget& widget);
// Closes the widget as Escape would.
void RejectModal(QWidget& widget);
// Accepts the dialog with its name box as it stands, as its OK button does.
void ConfirmFileDialog(QFileDialog& dialog);
// Types path into the name box as a user would, then confirms it. False, and the dialog
// rejected, when it has no name box (a native dialog).
bool TypeAndConfirm(QFileDialog& dialog, const QString& path);
