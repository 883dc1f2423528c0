/*
 * Turns a click into a guarded call of OnClick: whatever the handler throws ends in the
 * application's error box, and without a handler the click does nothing.
 */
#include "ui/TButton.h"

#include "rtl/Exceptions.h"
#include "ui/TApplication.h"

TButton::TButton(TComponent* owner, QWidget* parent, TApplication& application)
    : QPushButton(parent), TComponent(owner), application_(application) {
    connect(this, &QPushButton::clicked, this, &TButton::Click);
}

void TButton::Click() {
    if (!OnClick)
        return;
    try {
        OnClick(this);
    } catch (const std::exception& error) {
        application_.HandleException(error);
    } catch (...) {
        application_.HandleException(Exception("Unknown exception"));
    }
}
