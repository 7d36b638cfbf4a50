#pragma once

#include "libs/screens/screen.h"
#include "platform/report/document.h"

/// A report on the screen, with paging, zoom and Print.
class Preview : public Screen {
public:
    Preview(const QString& layout, std::unique_ptr<report::Document> document);

    const report::Document& document() const { return *m_document; }
    const QString& layoutName() const { return m_layout; }

protected:
    void build() override;

private:
    QString m_layout;
    std::unique_ptr<report::Document> m_document;
};

/// Asks for the printer, and prints.
void printDocument(const report::Document& document);
