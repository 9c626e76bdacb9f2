// Every dialog shows its captions and labels whole: no text is cut off by the
// control that holds it or by the dialog around it, and no two texts overlap.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/ui/ColourFileEditForm.h"
#include "blockmodel/ui/Colourtypedialog.h"
#include "blockmodel/ui/Contourparametersdialog.h"
#include "blockmodel/ui/Importmeshfiledlg.h"
#include "blockmodel/ui/Setclipvaluesdlg.h"
#include "blockmodel/ui/Trimdialog.h"
#include "blockmodel/ui/Ubcexportdlg.h"
#include "platform/qt/FitToTexts.h"
#include "view/ui/AboutBox.h"
#include "view/ui/CentrePointForm.h"
#include "view/ui/LightingDialog.h"
#include "view/ui/Selectfiledialog.h"
#include "view/ui/Setslicewidth.h"
#include "view/ui/ViewDirForm.h"
#include "view/core/LightingParameters.h"

namespace zt {
namespace {

// The rectangle of w in the dialog's coordinates.
QRect InDialog(const QWidget* w, const QWidget* dialog) {
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

std::string Name(const QWidget* w) {
    return w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
}

void ExpectTextsWhole(QDialog& d) {
    d.ensurePolished();
    std::vector<QWidget*> texts;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (w->isHidden()) continue;
        int need = -1;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) continue;
            need = l->sizeHint().width();
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            // A push button's size hint has a style minimum: the text itself must fit.
            if (p->text().isEmpty()) continue;
            need = p->fontMetrics().horizontalAdvance(QString(p->text()).remove('&')) + 8;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            need = b->sizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty()) continue;
            need = g->fontMetrics().horizontalAdvance(g->title()) + 16;
        } else {
            continue;
        }
        SCOPED_TRACE(Name(w));
        EXPECT_LE(need, w->width()) << "text cut off: " << need << " wanted, " << w->width() << " given";
        const QRect r = InDialog(w, &d);
        EXPECT_TRUE(QRect(QPoint(0, 0), d.size()).contains(r)) << "outside the dialog";
        if (!qobject_cast<QGroupBox*>(w)) texts.push_back(w);
    }
    // Texts side by side (in one parent: pages of a tab stand apart) never overlap.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i]->parentWidget() == texts[j]->parentWidget() &&
                         texts[i]->geometry().intersects(texts[j]->geometry()))
                << Name(texts[i]) << " overlaps " << Name(texts[j]);
}

TEST(DialogTexts, EveryDialogShowsItsTextsWhole) {
    TLightingParameters lighting;
    TLayerSelection none;
    TLayerSelection result;
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"about", [] { return std::make_unique<TAboutBox>(); }},
        {"centre", [] { return std::make_unique<TCentrePointForm>(); }},
        {"axis scales", [] { return std::make_unique<TCentrePointForm>(nullptr, 1.0); }},
        {"lighting", [&] { return std::make_unique<TLightingDialog>(nullptr, &lighting); }},
        {"select file", [&] { return std::make_unique<TSelectZTFileDlg>(nullptr, true, &result, &none); }},
        {"slice width", [] { return std::make_unique<TSetSliceWidthDialog>(); }},
        {"view direction", [] { return std::make_unique<TViewDirForm>(); }},
        {"colour file", [] { return std::make_unique<TColourFileEditForm>(); }},
        {"colour type", [] { return std::make_unique<TColourTypeDlg>(); }},
        {"contour", [] { return std::make_unique<TSetContourParamsDlg>(); }},
        {"import mesh", [] { return std::make_unique<TImportMeshFileForm>(); }},
        {"clip values", [] { return std::make_unique<TMinMaxValueForm>(); }},
        {"trim", [] { return std::make_unique<TTrimDlg>(); }},
        {"UBC export", [] { return std::make_unique<TUBCExportForm>(); }},
        {"centre, long labels given",
         [] {
             auto f = std::make_unique<TCentrePointForm>(nullptr, 1.0);
             TCentrePointParams p;
             p.LabelX = "Scale Along The East Axis Of The Model";
             p.LabelY = "Y";
             p.ShowReset = true;
             f->SetParams(p);
             return f;
         }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> d = make();
        ExpectTextsWhole(*d);
    }
}

TEST(DialogTexts, AFormWhoseTextsFitKeepsItsSizeAndPlaces) {
    QDialog d;
    d.resize(300, 120);
    auto* label = new QLabel("Short", &d);
    label->setGeometry(10, 10, 120, 20);
    auto* button = new QPushButton("Ok", &d);
    button->setGeometry(140, 10, 75, 25);
    FitToTexts(&d);
    EXPECT_EQ(d.size(), QSize(300, 120));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 120, 20));
    EXPECT_EQ(button->geometry(), QRect(140, 10, 75, 25));

    // A longer text widens its label, moves the button beside it along and grows the form.
    label->setText("A label far longer than the room it was drawn with");
    FitToTexts(&d);
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GT(button->x(), label->geometry().right());
    EXPECT_EQ(button->y(), 10);
    EXPECT_GT(d.width(), button->geometry().right());
    EXPECT_EQ(d.height(), 120);
}

}  // namespace
}  // namespace zt
