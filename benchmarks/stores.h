#pragma once

#include <QString>

#include <memory>

/// Keeps a fleet as it was made, and hands out copies to work on.
class Store {
public:
    virtual ~Store() = default;

    /// The connection string of a new copy, which takes the place of the last one.
    virtual QString freshCopy() = 0;
};

/// The file that holds a fleet of that size, which is made unless an earlier run has left it.
QString fleetFile(int cabs);

std::unique_ptr<Store> embeddedStore(const QString& fleetFile);
std::unique_ptr<Store> serverStore(const QString& server, int cabs);
