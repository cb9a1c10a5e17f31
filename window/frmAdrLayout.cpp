// Places, captions, fonts, colours and tab order of the window's controls.
// Places are in twips (15 to a logical pixel), relative to the container.
#include "window/frmAdr.h"

#include "register/Cp1252.h"
#include "register/RecordFields.h"
#include "register/SlotLayout.h"
#include "window/toolkit/AppIcon.h"
#include "window/toolkit/CancelButton.h"
#include "window/toolkit/CommandButton.h"
#include "window/toolkit/LightPalette.h"
#include "window/toolkit/MenuBarKeys.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace {

const QColor TealBack(0, 128, 128);
const QColor NavyText(0, 0, 128);
const QColor BlackText(0, 0, 0);

constexpr int ClientWidthTwips = 8775;
constexpr int ClientHeightTwips = 5580;

int Px(int twips) {
    return (twips + 7) / 15;
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void Place(QWidget* w, frmAdr::Twips at) {
    Place(w, at.left, at.top, at.width, at.height);
}

// The designer's fonts are Windows fonts; where they are absent the nearest
// common sans-serif stands in.
QFont DesignFont(const QString& family, double points, bool bold) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont SansSerif(double points, bool bold) {
    return DesignFont(QStringLiteral("MS Sans Serif"), points, bold);
}

void SetColors(QWidget* w, const QColor& back, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

void SetTextColor(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    // Frames keep the system's button face behind their controls.
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    frame->setPalette(p);
    return frame;
}

QLabel* MakeLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(false); // shows the frame's colour
    SetTextColor(label, NavyText);
    return label;
}

TextBox* MakeRecordBox(QWidget* parent, int maxLength) {
    auto* box = new TextBox(parent);
    box->SetMaxLength(maxLength);
    box->SetStoredForm(Cp1252Representable);
    box->setFont(SansSerif(9.75, true));
    SetColors(box, frmAdr::BoxBackColor, NavyText);
    // Filling its corners with the frame's colour makes the box opaque, so
    // that showing another record repaints the boxes alone, not the frame and
    // labels behind them.
    box->setAutoFillBackground(true);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption) {
    auto* button = new CommandButton(caption, parent);
    button->setFont(SansSerif(9.75, false));
    // The style draws a button's frame in a shade of the colour behind it,
    // and the focus frame in a shade of the highlight colour: dark teal
    // against the system's blue was 1.5:1. The frame now takes the shade of
    // the button's own face, as the system's buttons do, and the focus frame
    // the window's navy: over 7:1.
    QPalette p = button->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    p.setColor(QPalette::Highlight, NavyText);
    button->setPalette(p);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

const frmAdr::RecordBoxTable& frmAdr::RecordBoxes() {
    // clang-format off
    static constexpr RecordBoxTable boxes{{
        {&AdressPost::EfterNamn, &frmAdr::EfterNamn, &frmAdr::Label2, "Label2",
         {120, 900, 1575, 255}, {120, 1140, 2820, 360}, 20},
        {&AdressPost::FörNamn, &frmAdr::FörNamn, &frmAdr::Label3, "Label3",
         {3060, 900, 1455, 255}, {3060, 1140, 2235, 360}, 0},
        {&AdressPost::Adress, &frmAdr::Adress, &frmAdr::Label4, "Label4",
         {120, 1590, 1695, 255}, {120, 1830, 5190, 315}, 40},
        {&AdressPost::Ort, &frmAdr::Ort, &frmAdr::Label5, "Label5",
         {1890, 2250, 1455, 255}, {1830, 2490, 3480, 345}, 20},
        {&AdressPost::PostNr, &frmAdr::PostNr, &frmAdr::Label6, "Label6",
         {120, 2250, 1335, 240}, {120, 2490, 1455, 315}, 6},
        {&AdressPost::Tel, &frmAdr::Tel, &frmAdr::Label7, "Label7",
         {120, 2940, 1245, 255}, {120, 3180, 1620, 315}, 20},
        {&AdressPost::Email, &frmAdr::Email, &frmAdr::Label8, "Label8",
         {1860, 2940, 1095, 255}, {1830, 3180, 3465, 320}, 0},
    }};
    // clang-format on
    // A field without a box would be saved empty: each field of the record
    // has exactly one box, in the order of the table that the tool's show
    // follows too.
    static_assert([] {
        for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
            int shown = 0;
            for (const RecordBox& r : boxes)
                shown += r.field == field.member && r.box && r.label ? 1 : 0;
            if (shown != 1)
                return false;
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].field != RecordFields[i].field)
                return false;
        }
        return true;
    }());
    return boxes;
}

void frmAdr::BuildControls() {
    setWindowTitle(QStringLiteral("Adress Register"));
    setWindowIcon(AppIcon());
    // Every control below inherits these, whatever the desktop's theme.
    setPalette(LightSystemPalette());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(SansSerif(8.25, true));
    setCursor(Qt::ArrowCursor);

    FileMenu = menuBar()->addMenu(QStringLiteral("Arkiv"));
    FileNew = FileMenu->addAction(QStringLiteral("Ny"));
    FileOpen = FileMenu->addAction(QStringLiteral("Öppna"));
    FileSaveAs = FileMenu->addAction(QStringLiteral("Spara som ..."));
    sep = FileMenu->addSeparator();
    FileQuit = FileMenu->addAction(QStringLiteral("Avsluta"));
    GiveMenuBarKeys(menuBar(), FileMenu);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, TealBack);
    client->setPalette(clientPalette);
    setCentralWidget(client);

    Frame1 = MakeFrame(client, QStringLiteral(" Sök Namn"));
    Place(Frame1, 60, 60, 3075, 5385);
    SetTextColor(Frame1, NavyText);

    SearchText = new TextBox(Frame1);
    SearchText->Tag = QStringLiteral("SEARCHSTRING");
    SearchText->SetStoredForm(Cp1252Representable);
    Place(SearchText, 60, 270, 2895, 285);
    SearchText->setFont(SansSerif(8.25, false));
    SetColors(SearchText, BoxBackColor, BlackText);
    SearchText->setAutoFillBackground(true); // opaque, as the record boxes

    AdressLista = new ListBox(Frame1);
    Place(AdressLista, 60, 690, 2895, 4620);
    AdressLista->setFont(DesignFont(QStringLiteral("Tahoma"), 9.75, true));
    SetColors(AdressLista, BoxBackColor, NavyText);
    {
        // The selection with the focus in the list: navy, with the boxes'
        // beige as its text; without it, the focus colour's light blue with
        // navy text, so that where the keys go is plain to see.
        QPalette p = AdressLista->palette();
        p.setColor(QPalette::Active, QPalette::Highlight, NavyText);
        p.setColor(QPalette::Active, QPalette::HighlightedText, BoxBackColor);
        p.setColor(QPalette::Inactive, QPalette::Highlight, FocusBackColor);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, NavyText);
        AdressLista->setPalette(p);
    }

    Frame2 = MakeFrame(client, QString());
    Place(Frame2, 3240, 60, 5445, 4815);

    Image1 = new QLabel(Frame2);
    Place(Image1, 120, 240, 480, 480);
    Image1->setPixmap(AppIcon().pixmap(Image1->size()));

    for (size_t i = 0; i < RecordBoxes().size(); ++i) {
        const RecordBox& r = RecordBoxes()[i];
        QLabel* label = MakeLabel(Frame2, QString::fromUtf8(RecordFields[i].caption));
        Place(label, r.labelPlace);
        TextBox* box = MakeRecordBox(Frame2, r.maxLength);
        Place(box, r.boxPlace);
        this->*r.label = label;
        this->*r.box = box;
    }
    Email->setFont(font()); // the window's font, unlike the other boxes

    Label9 = MakeLabel(Frame2, QString::fromUtf8(CommentCaption));
    Place(Label9, 120, 3570, 1935, 255);
    CommentsBox = new CommentBox(Frame2);
    CommentsBox->SetStoredForm(Cp1252Representable);
    CommentsBox->setFont(SansSerif(9.75, true));
    SetColors(CommentsBox, BoxBackColor, NavyText);
    Place(CommentsBox, 120, 3810, 5190, 810);

    AddButton = MakeButton(client, QStringLiteral("&Ny Post"));
    Place(AddButton, 3240, 5040, 1000, 400);
    OkButton = MakeButton(client, QStringLiteral("&Ok"));
    Place(OkButton, 4380, 5040, 945, 405);
    EditButton = MakeButton(client, QStringLiteral("&Editera"));
    Place(EditButton, 5460, 5040, 1000, 400);
    CancelButton = MakeButton(client, QStringLiteral("&Ångra"));
    Place(CancelButton, 6600, 5040, 945, 400);
    MakeCancelButton(CancelButton);
    DeleteButton = MakeButton(client, QStringLiteral("&Ta Bort"));
    Place(DeleteButton, 7680, 5040, 1000, 400);

    // The designer's names, for finding a control by name (tests, tools). A
    // record box is named as the field it holds.
    const std::pair<QWidget*, const char*> names[] = {{Frame1, "Frame1"},
                                                      {SearchText, "SearchText"},
                                                      {AdressLista, "AdressLista"},
                                                      {Frame2, "Frame2"},
                                                      {Image1, "Image1"},
                                                      {Label9, "Label9"},
                                                      {CommentsBox, "CommentsBox"},
                                                      {AddButton, "AddButton"},
                                                      {OkButton, "OkButton"},
                                                      {EditButton, "EditButton"},
                                                      {CancelButton, "CancelButton"},
                                                      {DeleteButton, "DeleteButton"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromUtf8(name));
    for (const RecordBox& r : RecordBoxes()) {
        (this->*r.label)->setObjectName(QString::fromUtf8(r.labelName));
        for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
            if (field.member == r.field)
                (this->*r.box)->setObjectName(QString::fromUtf8(field.name));
        }
    }

    // Screen readers speak a box by its label, the list and the search box by
    // their frame.
    std::vector<std::pair<QLabel*, QWidget*>> buddies{{Label9, CommentsBox}};
    for (const RecordBox& r : RecordBoxes())
        buddies.emplace_back(this->*r.label, this->*r.box);
    for (const auto& [label, box] : buddies) {
        label->setBuddy(box);
        box->setAccessibleName(label->text());
    }
    // The search box is the frame's "Sök Namn"; the list, the picture and
    // the record frame get names of their own, so that no two controls sound
    // alike.
    SearchText->setAccessibleName(Frame1->title().trimmed());
    SearchText->setAccessibleDescription(
        tr("Type the beginning of a name, surname first, to find the person in the list."));
    AdressLista->setAccessibleName(tr("List of people"));
    AdressLista->setAccessibleDescription(tr("Surname, first name, in alphabetical order."));
    Frame2->setAccessibleName(tr("The selected person"));
    Image1->setAccessibleName(tr("The program's icon"));

    QWidget* const tabOrder[] = {CancelButton, AddButton, EditButton, DeleteButton, AdressLista,
                                 SearchText,   EfterNamn, FörNamn,    Adress,       PostNr,
                                 Ort,          Tel,       Email,      CommentsBox,  OkButton};
    for (QWidget* w : tabOrder)
        w->setFocusPolicy(w == AdressLista || qobject_cast<QPushButton*>(w) ? Qt::StrongFocus
                                                                            : w->focusPolicy());
    for (size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);

    // The client area has a fixed size; the menu bar sits above it.
    const QSize client_size(Px(ClientWidthTwips), Px(ClientHeightTwips));
    resize(client_size.width(), client_size.height() + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
