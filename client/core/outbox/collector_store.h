#pragma once
// The collector's own rows in the outbox file beside the checkpoint: the
// identity (cities and cargo) of the tracked job, so a job the game resumes
// after a restart keeps its client job id.

#include <string>

#include "core/outbox/job_identity.h"
#include "core/outbox/outbox.h"

namespace haulwyn {

// Added by "IF NOT EXISTS" on every opening: older files gain the table,
// and older clients simply never look at it.
extern const char* const kJobIdentitySchema;

// Runs the schema statement; no lock (before the uploader starts).
void addJobIdentityTable(Outbox& outbox);

// The stored identity of `job` for `owner`; empty when none is stored for
// that very job (a stale row names another job id and is ignored).
JobIdentity loadJobIdentity(Outbox& outbox, const std::string& owner, const std::string& job);

// Replaces the owner's row; an empty job removes it.
void storeJobIdentity(Outbox& outbox, const std::string& owner, const std::string& job, const JobIdentity& identity);

// The same inside a transaction the caller holds with the outbox mutex
// (Outbox::put's), so that the identity is written with the batch that
// starts or ends its job: a job id is never stored without it.
void writeJobIdentityLocked(Outbox& outbox, const std::string& owner, const std::string& job,
                            const JobIdentity& identity);

}  // namespace haulwyn
