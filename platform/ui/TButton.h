#pragma once

#include "rtl/TComponent.h"

#include <QPushButton>

#include <functional>

class TApplication;

// A push button whose click handler runs inside the framework's error boundary: an error
// that leaves the handler goes to the application's default handler, never through Qt's
// event loop. Placed by setGeometry, it keeps its place and size when the parent resizes.
class TButton : public QPushButton, public TComponent {
public:
    TButton(TComponent* owner, QWidget* parent, TApplication& application);

    std::function<void(TButton* sender)> OnClick;

private:
    void Click();

    TApplication& application_;
};
