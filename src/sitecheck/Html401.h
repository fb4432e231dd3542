#pragma once

#include <QStringView>

// What HTML 4.01 knows: its elements in its three document types, and its
// attributes (the union over all elements).
namespace Html401 {

enum class DocumentType { Strict, Transitional, Frameset };

// The type a DOCTYPE declaration names; a page without one, or with one of
// another version, is taken for Transitional.
DocumentType documentTypeOf(QStringView doctype);
// "<!DOCTYPE html>": a page of a later HTML that HTML 4.01 cannot judge.
bool isLaterHtml(QStringView doctype);
bool isXhtml(QStringView doctype);

QStringView typeName(DocumentType type);

// Names in upper case.
bool knowsElement(QStringView element, DocumentType type);
bool knowsAttribute(QStringView attribute);

} // namespace Html401
