#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace soap {

/// An element of an XML document. Elements and attributes go by their names without a prefix.
struct Element {
    QString name;
    QString namespaceUri;
    QHash<QString, QString> attributes;
    QString text;
    std::vector<Element> children;

    /// The first element of that name at any depth, or null.
    const Element* find(const QString& wanted) const;
    /// The same among those whose attribute "name" is `called`, in any case.
    const Element* find(const QString& wanted, const QString& called) const;
    /// What an attribute such as element="tns:Payments" refers to, without the prefix.
    QString reference(const QString& attribute) const { return attributes[attribute].section(u':', -1); }
};

/// The root of a document. Throws an Error for one that is not well-formed or that has a DTD.
Element parseXml(const QByteArray& document);

} // namespace soap
