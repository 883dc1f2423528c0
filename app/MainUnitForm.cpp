// The form description: the window and its components, in their stored order with their
// stored values.
#include "MainUnit.h"

#include "db/TADOConnection.h"
#include "db/TClientDataSet.h"
#include "db/TIntegerField.h"
#include "ui/TApplication.h"
#include "ui/TButton.h"
#include "ui/TOpenDialog.h"
#include "ui/TSaveDialog.h"

#include <QEvent>

namespace {
constexpr QRect kWindowFrame(192, 114, 323, 91); // outer place and size
constexpr QRect kButton1(128, 8, 75, 25);        // in the client area
constexpr const char* kDialogFilter = "*.dtb|*.dtb";
} // namespace

TMainForm::TMainForm(TApplication& application, DatabasePasswordSetting& password)
    : QWidget(nullptr), TComponent(&application), application_(application), password_(password) {
    setWindowTitle("Parvek 2 Ombrel");
    move(kWindowFrame.topLeft());
    resize(kWindowFrame.size());

    Button1 = new TButton(this, this, application);
    Button1->setGeometry(kButton1);
    Button1->setText("Izvrsi");
    Button1->OnClick = [this](TButton* Sender) { Button1Click(Sender); };

    MapCDS = new TClientDataSet(this);
    MapCDSoldid = new TIntegerField(this);
    MapCDSoldid->SetFieldName("oldid");
    MapCDSoldid->SetDataSet(MapCDS);
    MapCDSnewid = new TIntegerField(this);
    MapCDSnewid->SetFieldName("newid");
    MapCDSnewid->SetDataSet(MapCDS);

    OldADOC = new TADOConnection(this);
    // The old file is only read.
    OldADOC->SetMode(TConnectMode::cmRead);
    NewADOC = new TADOConnection(this);

    OD = new TOpenDialog(this);
    OD->SetFilter(kDialogFilter);
    OD->SetTitle("Stara baza");

    SD = new TSaveDialog(this);
    SD->SetDefaultExt("*.dtb");
    SD->SetFilter(kDialogFilter);
    SD->SetTitle("Nova baza");

    // Loaded: the ID map is stored open and empty.
    MapCDS->Open();
}

TMainForm::~TMainForm() {
    DestroyComponents();
}

bool TMainForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The stored size is the outer one; the frame is known only once the desktop has framed
    // the shown window (never, where nothing frames it).
    if (placed_ || !isVisible())
        return handled;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
        placed_ = true;
        if (windowState() == Qt::WindowNoState)
            resize(kWindowFrame.size() - frame);
    }
    return handled;
}
