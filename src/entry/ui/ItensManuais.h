#pragma once
// What each item of the catalogue of manual entries does, by its code (the
// first five characters of the node's text): open its form, or show a
// message for the items that no longer have one.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

struct ItemManual {
    // The form, created owned by the catalogue, shown modally and freed.
    std::function<QDialog *(QWidget *dono)> formulario;
    // Otherwise a message ("Atenção" box, or a plain box when `simples`).
    QString mensagem;
    bool simples = false;
};

// The item of a code; an empty item for a code without form or message.
ItemManual ItemDoCatalogo(const QString &codigo);
