#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the application's modal dialogs as a user would: each file dialog that comes up
// gets the next of the given paths typed into its name field and is accepted. A message
// box is closed, and its text kept, so that an error never leaves the run waiting.
class DialogAnswerer : public QObject {
public:
    // onAnswered runs right after each file dialog has been accepted.
    DialogAnswerer(QStringList paths, std::function<void()> onAnswered);

    int Answered() const { return answered_; }
    // The texts of the message boxes that were closed, and of answers not taken.
    const QStringList& Messages() const { return messages_; }

private:
    void Look();
    void Answer(QWidget& modal);

    QStringList paths_;
    std::function<void()> onAnswered_;
    QTimer timer_;
    QPointer<QWidget> pending_; // the widget being answered, until it closes
    int answered_ = 0;
    QStringList messages_;
};
