/*
 * Keeps at most one row per owner, so storing a new job's identity overwrites the previous one.
 * The two public entry points that load and store take the outbox mutex themselves, and the store
 * then hands over to the Locked function, which does the writing for both ways in.
 */
#include "core/outbox/collector_store.h"

namespace haulwyn {

const char* const kJobIdentitySchema =
    "CREATE TABLE IF NOT EXISTS job_identities(owner TEXT PRIMARY KEY,job TEXT NOT NULL,"
    "source TEXT NOT NULL,destination TEXT NOT NULL,cargo TEXT NOT NULL);";

void addJobIdentityTable(Outbox& outbox) { outbox.exec(kJobIdentitySchema); }

JobIdentity loadJobIdentity(Outbox& outbox, const std::string& owner, const std::string& job) {
    if (job.empty()) return {};
    std::lock_guard<std::mutex> lock(outbox.mutex);
    Outbox::Statement s(outbox.db.get(), "SELECT source,destination,cargo FROM job_identities WHERE owner=? AND job=?");
    s.bind(1, owner);
    s.bind(2, job);
    if (!s.next()) return {};
    return JobIdentity{s.text(0), s.text(1), s.text(2)};
}

void storeJobIdentity(Outbox& outbox, const std::string& owner, const std::string& job, const JobIdentity& identity) {
    // std::mutex is not recursive: a callback run by Outbox::put already holds it and must call
    // writeJobIdentityLocked instead.
    std::lock_guard<std::mutex> lock(outbox.mutex);
    writeJobIdentityLocked(outbox, owner, job, identity);
}

void writeJobIdentityLocked(Outbox& outbox, const std::string& owner, const std::string& job,
                            const JobIdentity& identity) {
    if (job.empty()) {
        Outbox::Statement s(outbox.db.get(), "DELETE FROM job_identities WHERE owner=?");
        s.bind(1, owner);
        s.next();
        return;
    }
    // The values follow the column order of kJobIdentitySchema, so a changed order there must be
    // matched here.
    Outbox::Statement s(outbox.db.get(), "INSERT OR REPLACE INTO job_identities VALUES(?,?,?,?,?)");
    s.bind(1, owner);
    s.bind(2, job);
    s.bind(3, identity.sourceCityId);
    s.bind(4, identity.destinationCityId);
    s.bind(5, identity.cargoId);
    s.next();
}

}  // namespace haulwyn
