#include "platform/soap/client.h"

#include "platform/soap/http.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace soap {
namespace {

const QString envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const QString soap11Binding = "http://schemas.xmlsoap.org/wsdl/soap/";

/// How the description says that an operation is called.
struct Operation {
    QString address;
    QString action;
    QString element;
    QString elementNamespace;
    bool argumentsInNamespace = false;
    QStringList arguments;
};

const Element& described(const Element* element, const QString& what)
{
    if (!element)
        throw Error("The service description has no " + what + ".");
    return *element;
}

const Element* soapPort(const Element& description)
{
    for (const Element& port : described(description.find("service"), "service").children) {
        if (const Element* address = port.find("address"); address && address->namespaceUri == soap11Binding)
            return &port;
    }
    return nullptr;
}

Operation lookUp(const Element& description, const QString& name)
{
    const auto need = [&](const Element* element) -> const Element& { return described(element, "operation " + name); };
    const Element& port = described(soapPort(description), "SOAP address");
    const Element& binding = need(description.find("binding", port.reference("binding")));
    const Element& portType = need(description.find("portType", binding.reference("type")));
    const Element& input = need(need(portType.find("operation", name)).find("input"));
    const Element& part = need(need(description.find("message", input.reference("message"))).find("part"));

    Operation operation{port.find("address")->attributes["location"],
                        need(need(binding.find("operation", name)).find("operation")).attributes["soapAction"],
                        part.reference("element")};
    for (const Element& schema : need(description.find("types")).children) {
        const Element* request = schema.find("element", operation.element);
        if (!request)
            continue;
        operation.elementNamespace = schema.attributes["targetNamespace"];
        operation.argumentsInNamespace = schema.attributes["elementFormDefault"] == "qualified";
        for (const Element& argument : need(request->find("sequence")).children)
            operation.arguments << argument.attributes["name"];
    }
    return operation;
}

QByteArray envelope(const Operation& operation, const std::vector<DateTime>& arguments)
{
    if (operation.arguments.size() != std::ssize(arguments))
        throw Error("The service description gives " + operation.element + " other arguments than expected.");
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.writeStartDocument();
    writer.writeNamespace(envelopeNamespace, "soap");
    writer.writeStartElement(envelopeNamespace, "Envelope");
    writer.writeStartElement(envelopeNamespace, "Body");
    writer.writeStartElement(operation.element);
    writer.writeAttribute("xmlns", operation.elementNamespace);
    for (size_t i = 0; i < arguments.size(); ++i) {
        writer.writeStartElement(operation.arguments[qsizetype(i)]);
        if (!operation.argumentsInNamespace)
            writer.writeAttribute("xmlns", "");
        writer.writeCharacters(arguments[i].iso().replace(u' ', u'T'));
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return body;
}

/// A fault says more than the HTTP status that it comes with.
Element documentOf(const HttpAnswer& answer)
{
    Element root;
    try {
        root = parseXml(answer.body);
    } catch (const Error&) {
        if (answer.refusal.isEmpty())
            throw;
    }
    if (const Element* fault = root.find("faultstring"))
        throw Error(fault->text.trimmed().section(u'\n', 0, 0).trimmed()); // the rest is the server's stack trace
    if (!answer.refusal.isEmpty())
        throw Error(answer.refusal);
    return root;
}

/// A data set is a schema that declares its tables, followed by their rows.
ResultSet firstTable(const Element& answer)
{
    const Element* tables = answer.find("choice");
    const Element* changes = answer.find("diffgram");
    const Element* table = tables ? tables->find("element") : nullptr;
    const Element* fields = table ? table->find("sequence") : nullptr;
    if (!fields || !changes)
        throw Error("The answer holds no table.");

    Columns columns;
    for (const Element& field : fields->children)
        columns.push_back({field.attributes["name"].toLower()});
    ResultSet rows(std::move(columns));
    if (changes->children.empty())
        return rows;
    for (const Element& record : changes->children.front().children) {
        if (record.name != table->attributes["name"])
            continue;
        Row& row = rows.append();
        for (const Element& field : record.children) {
            if (const QString name = field.name.toLower(); row.has(name))
                row[name] = field.text;
        }
    }
    return rows;
}

} // namespace

Client::Client(const QString& descriptionAddress, std::chrono::milliseconds patience) : m_patience(patience)
{
    const HttpAnswer answer = exchange({descriptionAddress, patience});
    m_description = documentOf(answer);
    m_isEncrypted = answer.isEncrypted;
}

ResultSet Client::call(const QString& name, const std::vector<DateTime>& arguments) const
{
    const Operation operation = lookUp(m_description, name);
    if (m_isEncrypted && QUrl(operation.address).scheme() != "https")
        throw Error("The service description came over https, but names an address that is not https.");
    return firstTable(
        documentOf(exchange({operation.address, m_patience, envelope(operation, arguments), operation.action})));
}

} // namespace soap
