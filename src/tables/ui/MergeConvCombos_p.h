#pragma once
// Field-name boxes of the merge and conversion dialogs.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <string>

#include "datafile/CXFile.h"

namespace zt::tablesui {

// Empties a box: its list and its text.
inline void ClearBox(QComboBox* box) {
    box->clear();
    box->clearEditText();
}

// Adds a name to a box's list without choosing it: the box's text stays as it was.
inline void AddName(QComboBox* box, const std::string& name) {
    const QString text = box->currentText();
    box->addItem(QString::fromStdString(name));
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

inline std::string BoxText(const QComboBox* box) { return box->currentText().toStdString(); }

// The radio group's chosen item: its index among the group's buttons (-1 for none) and its text.
inline int ChosenIndex(const QGroupBox* group) {
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked()) return i;
    return -1;
}
inline QString ChosenText(const QGroupBox* group) {
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QRadioButton* item : items)
        if (item->isChecked()) return item->text();
    return {};
}

}  // namespace zt::tablesui
