/*
 * Logs users in, stores their passwords and answers what they may do. logIn puts the user, the
 * entry days and the branches into the shared state; the checks of rights and entry dates read the
 * user or the days from there, so it has to run first. Where CheckUser() holds, the screen rights
 * and the limit on entry dates are not looked up.
 */
#include "progs/core/users.h"

#include "progs/funcpr/passwords.h"
#include "progs/funcpr/row_builders.h"

namespace {

Sql screenIs(const QString& screenName)
{
    // Names are upper-cased here just as registerAndAllow stores them, so both meet on the same
    // row.
    return keyIs("f_name", screenName.toUpper());
}

Sql rightsOn(const QString& screenName)
{
    return Sql::all({keyIs("user_id", state()._user), screenIs(screenName)});
}

bool writePassword(const QString& userId, const QString& stored)
{
    // Not through the row builder, whose refusal of a text too long for an older column would quote it.
    const Sql update("update users set details = ? where user_id = ?", {stored, userId});
    qint64 changed = 0;
    // An update that changes no row is reported as a lost row, not taken for success.
    return withDatabase([&](Database& database) { changed = database.run(update).changed; }) &&
           (changed > 0 || reportLostRow());
}

} // namespace

bool logIn(const Row& user)
{
    const QString id = user["user_id"].text().trimmed().toUpper();
    std::vector<qint64> branches;
    // The super user's branches are not read, and the list stays empty.
    if (id != superUser) {
        const auto rows = RunOnSql("select br_code from branch_user" + where(keyIs("user_id", id)), "branch_user");
        if (!rows)
            return false;
        for (const Row& row : *rows)
            branches.push_back(row["br_code"].whole());
    }
    // The state is set only after the branches have been read, so a failed read leaves it as it
    // was.
    state()._user = id;
    // A missing column gives 0, which earliestEntryDate takes as no limit.
    state()._user_entry_days = user.has("entry_days") ? user["entry_days"].whole() : 0;
    state()._user_branch = branches;
    return true;
}

std::optional<Row> storedUser(const QString& userId)
{
    const auto rows = RunOnSql("select * from users" + where(keyIs("user_id", userId)), {});
    if (!rows || (rows->empty() && !reportLostRow()))
        return std::nullopt;
    return (*rows)[0];
}

bool storePassword(const QString& userId, const QString& password, const QString& checked)
{
    const QString hash = hashPassword(password); // slow, so not under the lock
    return unitOfWork([&] {
        // Compared here: the database would ignore case, and a driver may not send every byte of a legacy password.
        const auto user = storedUser(userId);
        // `checked` must equal the text now stored; if another workstation has changed it
        // meanwhile, nothing is written.
        return user && ((*user)["details"].text() == checked || reportLostRow()) && writePassword(userId, hash);
    });
}

bool clearPassword(const QString& userId)
{
    return writePassword(userId, "");
}

bool registerAndAllow(const QString& screenName)
{
    const auto isListed = [&] { return anyRow("form_name", screenIs(screenName)); };
    // Listing comes before the question of rights, so a screen is listed even if this user is then
    // refused.
    if (!isListed()) // asked again under the lock, for another workstation may be listing it too
        unitOfWork([&] { return isListed() || Insert_On_Sql("form_name", Row{{"f_name", screenName.toUpper()}}); });
    return CheckUser() || anyRow("users_r", Sql::all({rightsOn(screenName), "flag = 1"}));
}

RecordRights recordRights(const QString& screenName)
{
    if (CheckUser())
        return {true, true, true};
    const auto rows = RunOnSql("select add_flag, edit_flag, del_flag from users_r" + where(rightsOn(screenName)), {});
    if (!rows)
        return {};
    // A user without a row for this screen is answered from a blank row.
    const Row row = rows->firstOrBlank();
    return {row["add_flag"].flag(), row["edit_flag"].flag(), row["del_flag"].flag()};
}

bool mayChooseBranch(qint64 br_code)
{
    return anyRow("branch_user", Sql::all({keyIs("user_id", state()._user), keyIs("br_code", br_code)}));
}

QDate earliestEntryDate()
{
    // An empty date means that there is no limit.
    if (CheckUser() || state()._user_entry_days == 0)
        return {};
    // With 7 entry days on 10 May, the earliest date is 3 May.
    return GiveSQLDate().addDays(-state()._user_entry_days);
}
