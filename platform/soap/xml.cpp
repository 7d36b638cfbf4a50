#include "platform/soap/xml.h"

#include "platform/soap/error.h"

#include <QXmlStreamReader>

namespace soap {
namespace {

constexpr int deepestNesting = 64;

Element readElement(QXmlStreamReader& reader, int depth)
{
    if (depth > deepestNesting)
        throw Error("The answer is nested too deeply.");
    Element element{reader.name().toString(), reader.namespaceUri().toString()};
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        element.attributes.insert(attribute.name().toString(), attribute.value().toString());
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isStartElement())
            element.children.push_back(readElement(reader, depth + 1));
        else if (reader.isCharacters())
            element.text += reader.text();
    }
    return element;
}

template <class Test>
const Element* firstBelow(const Element& parent, const Test& test)
{
    for (const Element& child : parent.children) {
        if (const Element* found = test(child) ? &child : firstBelow(child, test))
            return found;
    }
    return nullptr;
}

} // namespace

const Element* Element::find(const QString& wanted) const
{
    return firstBelow(*this, [&](const Element& element) { return element.name == wanted; });
}

const Element* Element::find(const QString& wanted, const QString& called) const
{
    return firstBelow(*this, [&](const Element& element) {
        return element.name == wanted && element.attributes["name"].compare(called, Qt::CaseInsensitive) == 0;
    });
}

Element parseXml(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    Element root;
    while (!reader.atEnd()) {
        reader.readNext();
        // SOAP forbids a DTD, whose entities could make a short answer fill the memory.
        if (reader.isDTD() && reader.dtdName().compare(u"html", Qt::CaseInsensitive) != 0)
            throw Error("The answer has a DTD, which is not accepted.");
        if (reader.isDTD() || reader.name().compare(u"html", Qt::CaseInsensitive) == 0)
            throw Error("The answer is a web page and not that of a web service.");
        if (reader.isStartElement())
            root = readElement(reader, 0);
    }
    if (reader.hasError())
        throw Error("The answer is not readable XML: " + reader.errorString());
    return root;
}

} // namespace soap
