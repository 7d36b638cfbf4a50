#pragma once

#include "libs/screens/master_screen.h"

/// How one look-up master differs from the others.
struct Lookup {
    QString caption;
    QString table;
    QString column; ///< its unique name
    QString label;
    QString description;
    QString openingLogLine;     ///< none when empty
    QString logName;            ///< no lines of changes when empty
    bool logsBothNames = false; ///< an edit is logged as old " To " new
    bool capitals = true;

    struct Use {
        QString table;
        QString column;
        bool inEveryYear = false;
    };
    /// The columns that follow a rename.
    std::vector<Use> renamedIn;
    /// While the first of those holds the name, a delete is refused with this message. Never when it is empty.
    QString inUseMessage;
};

/// A master of a short list of names. One with further fields adds them after calling build().
class LookupScreen : public MasterScreen {
public:
    explicit LookupScreen(Lookup lookup);

protected:
    void build() override;
    bool beforeSave() override;
    bool beforeDelete() override;
    QString logLine(Change change) const override;

    Field* name = nullptr;

private:
    Lookup m_lookup;
};
