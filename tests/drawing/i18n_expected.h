// Texts the client shows exactly as they stand here, copied once from the
// product texts: the built-in English record, the Czech texts that must not
// change, the translation keys and patterns and the fixed translations.
// Kept apart from translations/*.json so the tests check the data.
#pragma once
#include <string>
#include "drawing/i18n.h"
namespace haulwyn::ui::i18n::expected {
// One row ties a member of Strings to its expected texts. The member pointer lets a loop read the
// same field from any Strings record, and name identifies the row in a failure message. The 146
// rows add up from the tables below: 127 plain keys, 15 patterns and 4 repeated texts (server2,
// toGo2, openWebLogbook2, recentRecordings2). A Czech text with two bars holds three plural forms,
// for 1, for 2 to 4, and for the rest. kCzechSameAsEnglish counts these rows from zero, 14 being
// server and 73 windows, so inserting a row shifts those numbers.
struct Field { std::wstring Strings::*member; const char* name; const wchar_t* english; const wchar_t* czech; };
// english is null for serverReachable (built from the domain); czech is null where the text is ours.
inline const Field kFields[146] = {
    {&Strings::lastBatchId, "lastBatchId", L"Last batch ID", nullptr},
    {&Strings::batchesAlongRoute, "batchesAlongRoute", L"Batches along the route", nullptr},
    {&Strings::localStorageNoteNextJob, "localStorageNoteNextJob", L"Telemetry evidence is stored locally before upload. Your next job adds new batches here.", nullptr},
    {&Strings::nothingToUpload, "nothingToUpload", L"Nothing is waiting to upload", nullptr},
    {&Strings::lastSync, "lastSync", L"Last sync", nullptr},
    {&Strings::beingRecorded, "beingRecorded", L"Being recorded", nullptr},
    {&Strings::samplesOfBatch, "samplesOfBatch", L"{n} of 60 samples", L"{n} z 60 vzork\u016F"},
    {&Strings::batchesWaiting, "batchesWaiting", L"{n} batches are waiting on this PC", L"V tomto PC \u010Dek\u00E1 d\u00E1vek: {n}"},
    {&Strings::localStorageNoteFilling, "localStorageNoteFilling", L"Telemetry evidence is stored locally before upload. The batch being filled now goes out in under a minute.", nullptr},
    {&Strings::everythingUploaded, "everythingUploaded", L"Everything recorded is on Haulwyn", L"Cel\u00FD z\u00E1znam je ve Haulwynu"},
    {&Strings::telemetryPlugin, "telemetryPlugin", L"Telemetry plugin", nullptr},
    {&Strings::inQueue, "inQueue", L"In the queue", nullptr},
    {&Strings::samplesCollected, "samplesCollected", L"Samples collected", nullptr},
    {&Strings::onService, "onService", L"On Haulwyn", L"Ve Haulwynu"},
    {&Strings::server, "server", L"Server", nullptr},
    {&Strings::batchSize, "batchSize", L"Batch size", nullptr},
    {&Strings::technicalDetails, "technicalDetails", L"Technical details", nullptr},
    {&Strings::waitingOnPc, "waitingOnPc", L"Waiting on this PC", nullptr},
    {&Strings::recordingNow, "recordingNow", L"Recording now", nullptr},
    {&Strings::inProgress, "inProgress", L"In progress", nullptr},
    {&Strings::latestJobsNote, "latestJobsNote", L"The latest jobs from your devices. The full logbook is on the web.", nullptr},
    {&Strings::synced, "synced", L"Synced", nullptr},
    {&Strings::recentRecordings, "recentRecordings", L"Recent recordings", nullptr},
    {&Strings::whatResultsMean, "whatResultsMean", L"What the results mean", nullptr},
    {&Strings::cargoDamage, "cargoDamage", L"Cargo damage", nullptr},
    {&Strings::driven, "driven", L"Driven", nullptr},
    {&Strings::loaded, "loaded", L"Loaded", nullptr},
    {&Strings::fuel, "fuel", L"Fuel", nullptr},
    {&Strings::recordingCompleteSoFar, "recordingCompleteSoFar", L"Recording is complete so far", nullptr},
    {&Strings::capturedSinceLoading, "capturedSinceLoading", L"Captured since loading in Brno, without a gap.", nullptr},
    {&Strings::startMissing, "startMissing", L"The start of this job is missing", nullptr},
    {&Strings::startMissingNote, "startMissingNote", L"Haulwyn started 24 km after loading in Brno. Everything since then is recorded. You may be asked to add a short explanation after delivery.", nullptr},
    {&Strings::income, "income", L"Income", nullptr},
    {&Strings::speedLimitExample, "speedLimitExample", L"Speed limit 80 km/h", nullptr},
    {&Strings::noActiveJob, "noActiveJob", L"No active job", nullptr},
    {&Strings::lastJobSummary, "lastJobSummary", L"Your last job was {r}, {k}.", L"Va\u0161e posledn\u00ED zak\u00E1zka: {r}, {k}."},
    {&Strings::jobsAppearAfterPairing, "jobsAppearAfterPairing", L"Your jobs will appear here after pairing.", nullptr},
    {&Strings::plannedDistance, "plannedDistance", L"Planned distance", nullptr},
    {&Strings::rightNow, "rightNow", L"Right now", nullptr},
    {&Strings::engineSpeed, "engineSpeed", L"Engine speed", nullptr},
    {&Strings::toGo, "toGo", L"To go", nullptr},
    {&Strings::speedOverRoute, "speedOverRoute", L"Speed over the route, recorded up to kilometre {n} of 348", L"Rychlost na trase, zaznamen\u00E1no do kilometru {n} z 348"},
    {&Strings::viewCurrentJob, "viewCurrentJob", L"View current job", nullptr},
    {&Strings::truckWear, "truckWear", L"Truck wear", nullptr},
    {&Strings::openWebLogbook, "openWebLogbook", L"Open web logbook", nullptr},
    {&Strings::xp, "xp", L"XP", nullptr},
    {&Strings::evidence, "evidence", L"Evidence", L"Z\u00E1znam"},
    {&Strings::history, "history", L"History", nullptr},
    {&Strings::job, "job", L"Job", L"Zak\u00E1zka"},
    {&Strings::settings, "settings", L"Settings", nullptr},
    {&Strings::status, "status", L"Status", nullptr},
    {&Strings::accountAndDevice, "accountAndDevice", L"Account and device", nullptr},
    {&Strings::startWithWindows, "startWithWindows", L"Start with Windows", nullptr},
    {&Strings::haveLatestVersion, "haveLatestVersion", L"You have the latest version", nullptr},
    {&Strings::dark, "dark", L"Dark", nullptr},
    {&Strings::server2, "server2", L"Server", nullptr},
    {&Strings::production, "production", L"Production", nullptr},
    {&Strings::everySecond, "everySecond", L"Every second", nullptr},
    {&Strings::openLogFolder, "openLogFolder", L"Open log folder", nullptr},
    {&Strings::telemetryFrequency, "telemetryFrequency", L"Telemetry frequency", nullptr},
    {&Strings::frequencyNote, "frequencyNote", L"Once a second is enough for every check", nullptr},
    {&Strings::language, "language", L"Language", nullptr},
    {&Strings::light, "light", L"Light", nullptr},
    {&Strings::diagnosticLogs, "diagnosticLogs", L"Diagnostic logs", nullptr},
    {&Strings::logsKeptNote, "logsKeptNote", L"Kept for 7 days on this PC", nullptr},
    {&Strings::signOut, "signOut", L"Sign out", nullptr},
    {&Strings::recording, "recording", L"Recording", nullptr},
    {&Strings::appearance, "appearance", L"Appearance", nullptr},
    {&Strings::minimiseToTray, "minimiseToTray", L"Minimise to the tray", nullptr},
    {&Strings::closingKeepsRecording, "closingKeepsRecording", L"Closing the window keeps recording on", nullptr},
    {&Strings::unpair, "unpair", L"Unpair", nullptr},
    {&Strings::updates, "updates", L"Updates", nullptr},
    {&Strings::versionText, "versionText", L"Version {v}", L"Verze {v}"},
    {&Strings::windows, "windows", L"Windows", nullptr},
    {&Strings::signInAgain, "signInAgain", L"Sign in again", nullptr},
    {&Strings::signinExpiredNote, "signinExpiredNote", L"Your sign-in has expired. Sign in again and the upload continues. Nothing is lost.", nullptr},
    {&Strings::uploadStopped, "uploadStopped", L"Upload stopped", nullptr},
    {&Strings::startGameNote, "startGameNote", L"Start Euro Truck Simulator 2 or American Truck Simulator. Haulwyn connects on its own.", nullptr},
    {&Strings::gameNotDetected, "gameNotDetected", L"Game not detected", nullptr},
    {&Strings::offlineNote, "offlineNote", L"You can keep driving while offline. Upload continues once you are back online.", nullptr},
    {&Strings::offlineQueued, "offlineQueued", L"Offline \u2014 {n} batches queued", L"Offline \u2014 ve front\u011B: {n}"},
    {&Strings::unpauseNote, "unpauseNote", L"Recording continues as soon as you unpause.", nullptr},
    {&Strings::pausedInGame, "pausedInGame", L"Paused in game", nullptr},
    {&Strings::installPlugin, "installPlugin", L"Install plugin", nullptr},
    {&Strings::pluginUnreadableNote, "pluginUnreadableNote", L"The game is running, but Haulwyn cannot read it. Install the plugin, then restart the game.", nullptr},
    {&Strings::pluginMissing, "pluginMissing", L"Telemetry plugin missing", nullptr},
    {&Strings::acceptJobNote, "acceptJobNote", L"Accept a job in the game. Recording starts on its own.", nullptr},
    {&Strings::readyToRecord, "readyToRecord", L"Ready to record", nullptr},
    {&Strings::jobBeingRecorded, "jobBeingRecorded", L"Your job is being recorded.", nullptr},
    {&Strings::recordingActiveJob, "recordingActiveJob", L"Recording active job", nullptr},
    {&Strings::startPairing, "startPairing", L"Start pairing", nullptr},
    {&Strings::pairNote, "pairNote", L"Connect this PC to your Haulwyn account and your jobs go straight to your logbook.", nullptr},
    {&Strings::pairThisDevice, "pairThisDevice", L"Pair this device", nullptr},
    {&Strings::recordingWithBacklogNote, "recordingWithBacklogNote", L"Your job is being recorded. {n} earlier batches are on their way to Haulwyn.", L"Va\u0161e zak\u00E1zka se zaznamen\u00E1v\u00E1. Do Haulwynu se odes\u00EDlaj\u00ED {n} star\u0161\u00ED d\u00E1vky."},
    {&Strings::syncingTelemetry, "syncingTelemetry", L"Syncing telemetry", nullptr},
    {&Strings::seeWhatsNew, "seeWhatsNew", L"See what\u2019s new", nullptr},
    {&Strings::updateDownloadedNote, "updateDownloadedNote", L"Version 2.5.0 is downloaded and its signature is verified. Restarting takes a few seconds.", nullptr},
    {&Strings::updateReadyInstall, "updateReadyInstall", L"Update ready to install", nullptr},
    {&Strings::signinExpiredQueued, "signinExpiredQueued", L"Sign-in expired, {n} batches safe on this PC", L"P\u0159ihl\u00E1\u0161en\u00ED vypr\u0161elo, v tomto PC \u010Dek\u00E1 d\u00E1vek: {n}"},
    {&Strings::serviceNotAccepting, "serviceNotAccepting", L"Haulwyn is not accepting data", nullptr},
    {&Strings::queuedRetryNote, "queuedRetryNote", L"{n} batches safe on this PC, next try in 24 s", L"V tomto PC \u010Dek\u00E1 d\u00E1vek: {n}, dal\u0161\u00ED pokus za 24 s"},
    {&Strings::noInternet, "noInternet", L"No internet connection", nullptr},
    {&Strings::lastSyncAgo, "lastSyncAgo", L"Last sync {s}", L"Posledn\u00ED synchronizace {s}"},
    {&Strings::serviceUpToDate, "serviceUpToDate", L"Haulwyn is up to date", nullptr},
    {&Strings::serverReachable, "serverReachable", nullptr, nullptr},
    {&Strings::notPairedYet, "notPairedYet", L"Not paired yet", nullptr},
    {&Strings::batchesLeft, "batchesLeft", L"{n} batches left", L"Zb\u00FDv\u00E1 {n} d\u00E1vka|Zb\u00FDvaj\u00ED {n} d\u00E1vky|Zb\u00FDv\u00E1 {n} d\u00E1vek"},
    {&Strings::sendingBatch, "sendingBatch", L"Sending batch {a} of {b}", L"Odes\u00EDl\u00E1 se d\u00E1vka {a} z {b}"},
    {&Strings::waitingForGame, "waitingForGame", L"Waiting for ETS2 or ATS", nullptr},
    {&Strings::noGameRunning, "noGameRunning", L"No game running", nullptr},
    {&Strings::pluginConnected, "pluginConnected", L"Telemetry plugin connected", nullptr},
    {&Strings::pluginConnectedGamePaused, "pluginConnectedGamePaused", L"Plugin connected, game paused", nullptr},
    {&Strings::pluginNotInstalled, "pluginNotInstalled", L"Plugin not installed", nullptr},
    {&Strings::startsWithGame, "startsWithGame", L"Starts with the game", nullptr},
    {&Strings::startsAfterPairing, "startsAfterPairing", L"Starts after pairing", nullptr},
    {&Strings::startsOncePluginInstalled, "startsOncePluginInstalled", L"Starts once the plugin is installed", nullptr},
    {&Strings::notRecording, "notRecording", L"Not recording", nullptr},
    {&Strings::samplesNoGaps, "samplesNoGaps", L"{n} samples, no gaps", L"{n} vzorek bez v\u00FDpadku|{n} vzorky bez v\u00FDpadku|{n} vzork\u016F bez v\u00FDpadku"},
    {&Strings::recordingEverySecond, "recordingEverySecond", L"Recording every second", nullptr},
    {&Strings::samplesSavedHere, "samplesSavedHere", L"{n} samples are saved on this PC", L"{n} vzorek je ulo\u017Een v tomto PC|{n} vzorky jsou ulo\u017Eeny v tomto PC|{n} vzork\u016F je ulo\u017Eeno v tomto PC"},
    {&Strings::recordingPaused, "recordingPaused", L"Recording is paused", nullptr},
    {&Strings::startsWhenJobAccepted, "startsWhenJobAccepted", L"Starts when you accept a job", nullptr},
    {&Strings::recorderReady, "recorderReady", L"Recorder is ready", nullptr},
    {&Strings::keepDriving, "keepDriving", L"Keep driving", nullptr},
    {&Strings::openWebLogbook2, "openWebLogbook2", L"Open web logbook", nullptr},
    {&Strings::recentRecordings2, "recentRecordings2", L"Recent recordings", nullptr},
    {&Strings::signinTitle, "signinTitle", L"Sign in to Haulwyn", L"P\u0159ihl\u00E1\u0161en\u00ED do Haulwyn"},
    {&Strings::signinSubtitle, "signinSubtitle", L"Your recorded jobs go to this account.", nullptr},
    {&Strings::email, "email", L"Email", nullptr},
    {&Strings::password, "password", L"Password", nullptr},
    {&Strings::show, "show", L"Show", nullptr},
    {&Strings::hide, "hide", L"Hide", nullptr},
    {&Strings::signIn, "signIn", L"Sign in", nullptr},
    {&Strings::signingIn, "signingIn", L"Signing in\u2026", nullptr},
    {&Strings::forgotPassword, "forgotPassword", L"Forgot your password?", nullptr},
    {&Strings::orSeparator, "orSeparator", L"or", nullptr},
    {&Strings::continueWithSteam, "continueWithSteam", L"Continue with Steam", nullptr},
    {&Strings::newAccountPrompt, "newAccountPrompt", L"New to Haulwyn?", L"Jste ve Haulwynu nov\u00ED?"},
    {&Strings::createAccount, "createAccount", L"Create an account", nullptr},
    {&Strings::credentialsError, "credentialsError", L"The email and password do not match. Check both and try again.", nullptr},
    {&Strings::networkError, "networkError", L"Cannot reach the server. Check your connection and try again.", nullptr},
    {&Strings::signinExpiredTitle, "signinExpiredTitle", L"Your sign-in has expired", nullptr},
    {&Strings::signinExpiredQueuedNote, "signinExpiredQueuedNote", L"{n} batches are safe on this PC. They upload as soon as you sign in.", L"D\u00E1vky jsou v bezpe\u010D\u00ED v tomto PC: {n}. Ode\u0161lou se, jakmile se p\u0159ihl\u00E1s\u00EDte."},
    {&Strings::backToStatus, "backToStatus", L"Back to status", nullptr},
    {&Strings::toGo2, "toGo2", L"To go", nullptr},
    {&Strings::pcClient, "pcClient", L"PC client", nullptr},
};
// Czech texts that equal other fields or the English text.
inline const int kCzechSameAsEnglish[] = {14, 45, 55, 73};
// Rows of every table; row 94 (index 93) is built from the domain.
inline const wchar_t* const kKeys[287] = {
    L"Last batch ID",  // 1
    L"Batches along the route",  // 2
    L"Telemetry evidence is stored locally before upload. Your next job adds new batches here.",  // 3
    L"Nothing is waiting to upload",  // 4
    L"Last sync",  // 5
    L"Being recorded",  // 6
    L"Telemetry evidence is stored locally before upload. The batch being filled now goes out in under a minute.",  // 7
    L"Everything recorded is on Haulwyn",  // 8
    L"Telemetry plugin",  // 9
    L"In the queue",  // 10
    L"Samples collected",  // 11
    L"On Haulwyn",  // 12
    L"Server",  // 13
    L"Batch size",  // 14
    L"Technical details",  // 15
    L"Waiting on this PC",  // 16
    L"Recording now",  // 17
    L"In progress",  // 18
    L"The latest jobs from your devices. The full logbook is on the web.",  // 19
    L"Synced",  // 20
    L"Recent recordings",  // 21
    L"What the results mean",  // 22
    L"Cargo damage",  // 23
    L"Driven",  // 24
    L"Loaded",  // 25
    L"Fuel",  // 26
    L"Recording is complete so far",  // 27
    L"Captured since loading in Brno, without a gap.",  // 28
    L"The start of this job is missing",  // 29
    L"Haulwyn started 24 km after loading in Brno. Everything since then is recorded. You may be asked to add a short explanation after delivery.",  // 30
    L"Income",  // 31
    L"Speed limit 80 km/h",  // 32
    L"No active job",  // 33
    L"Your jobs will appear here after pairing.",  // 34
    L"Planned distance",  // 35
    L"Right now",  // 36
    L"Engine speed",  // 37
    L"To go",  // 38
    L"View current job",  // 39
    L"Truck wear",  // 40
    L"Open web logbook",  // 41
    L"XP",  // 42
    L"Evidence",  // 43
    L"History",  // 44
    L"Job",  // 45
    L"Settings",  // 46
    L"Status",  // 47
    L"Account and device",  // 48
    L"Start with Windows",  // 49
    L"You have the latest version",  // 50
    L"Dark",  // 51
    L"Production",  // 52
    L"Every second",  // 53
    L"Open log folder",  // 54
    L"Telemetry frequency",  // 55
    L"Once a second is enough for every check",  // 56
    L"Language",  // 57
    L"Light",  // 58
    L"Diagnostic logs",  // 59
    L"Kept for 7 days on this PC",  // 60
    L"Sign out",  // 61
    L"Recording",  // 62
    L"Appearance",  // 63
    L"Minimise to the tray",  // 64
    L"Closing the window keeps recording on",  // 65
    L"Unpair",  // 66
    L"Updates",  // 67
    L"Windows",  // 68
    L"Sign in again",  // 69
    L"Your sign-in has expired. Sign in again and the upload continues. Nothing is lost.",  // 70
    L"Upload stopped",  // 71
    L"Start Euro Truck Simulator 2 or American Truck Simulator. Haulwyn connects on its own.",  // 72
    L"Game not detected",  // 73
    L"You can keep driving while offline. Upload continues once you are back online.",  // 74
    L"Recording continues as soon as you unpause.",  // 75
    L"Paused in game",  // 76
    L"Install plugin",  // 77
    L"The game is running, but Haulwyn cannot read it. Install the plugin, then restart the game.",  // 78
    L"Telemetry plugin missing",  // 79
    L"Accept a job in the game. Recording starts on its own.",  // 80
    L"Ready to record",  // 81
    L"Your job is being recorded.",  // 82
    L"Recording active job",  // 83
    L"Start pairing",  // 84
    L"Connect this PC to your Haulwyn account and your jobs go straight to your logbook.",  // 85
    L"Pair this device",  // 86
    L"Syncing telemetry",  // 87
    L"See what\u2019s new",  // 88
    L"Version 2.5.0 is downloaded and its signature is verified. Restarting takes a few seconds.",  // 89
    L"Update ready to install",  // 90
    L"Haulwyn is not accepting data",  // 91
    L"No internet connection",  // 92
    L"Haulwyn is up to date",  // 93
    nullptr,  // 94
    L"Not paired yet",  // 95
    L"Waiting for ETS2 or ATS",  // 96
    L"No game running",  // 97
    L"Telemetry plugin connected",  // 98
    L"Plugin connected, game paused",  // 99
    L"Plugin not installed",  // 100
    L"Starts with the game",  // 101
    L"Starts after pairing",  // 102
    L"Starts once the plugin is installed",  // 103
    L"Not recording",  // 104
    L"Recording every second",  // 105
    L"Recording is paused",  // 106
    L"Starts when you accept a job",  // 107
    L"Recorder is ready",  // 108
    L"Keep driving",  // 109
    L"Sign in to Haulwyn",  // 110
    L"Your recorded jobs go to this account.",  // 111
    L"Email",  // 112
    L"Password",  // 113
    L"Show",  // 114
    L"Hide",  // 115
    L"Sign in",  // 116
    L"Signing in\u2026",  // 117
    L"Forgot your password?",  // 118
    L"or",  // 119
    L"Continue with Steam",  // 120
    L"New to Haulwyn?",  // 121
    L"Create an account",  // 122
    L"The email and password do not match. Check both and try again.",  // 123
    L"Cannot reach the server. Check your connection and try again.",  // 124
    L"Your sign-in has expired",  // 125
    L"Back to status",  // 126
    L"PC client",  // 127
    L"Open Haulwyn",  // 128
    L"Exit",  // 129
    L"Recording from pickup",  // 130
    L"Recording started at pickup.",  // 131
    L"Pickup was not recorded",  // 132
    L"Recording from the time the client connected.",  // 133
    L"cancelled",  // 134
    L"Copied to clipboard",  // 135
    L"Waiting for the server",  // 136
    L"Checking connection and queued batches\u2026",  // 137
    L"Name or tag already exists",  // 138
    L"Invalid invite",  // 139
    L"Check your input",  // 140
    L"Could not confirm changes. Refresh this page.",  // 141
    L"Profile saved",  // 142
    L"Previous",  // 143
    L"Next",  // 144
    L"Every delivery.",  // 145
    L"One logbook.",  // 146
    L"Local preview",  // 147
    L"Overview",  // 148
    L"Current trip",  // 149
    L"Logbook",  // 150
    L"Sync",  // 151
    L"Company",  // 152
    L"My profile",  // 153
    L"DRIVING",  // 154
    L"COMMUNITY",  // 155
    L"Trip details",  // 156
    L"Online",  // 157
    L"Offline",  // 158
    L"Refresh",  // 159
    L"Driver",  // 160
    L"Loading\u2026",  // 161
    L"Could not load data.",  // 162
    L"Try again",  // 163
    L"Pick up a load to see your route and telemetry.",  // 164
    L"CURRENT TRIP",  // 165
    L"ON THE ROAD",  // 166
    L"Ready to drive",  // 167
    L"Choose a game",  // 168
    L"Waiting for a pickup.",  // 169
    L"Waiting for game telemetry.",  // 170
    L"Recording begins at pickup.",  // 171
    L"Copy route",  // 172
    L"Launch ETS2",  // 173
    L"Launch ATS",  // 174
    L"Recording status",  // 175
    L"Check status",  // 176
    L"Paused",  // 177
    L"Ready",  // 178
    L"Waiting",  // 179
    L"Speed",  // 180
    L"Queued batches",  // 181
    L"Synchronization",  // 182
    L"Warning",  // 183
    L"Uploading",  // 184
    L"Saving",  // 185
    L"Up to date",  // 186
    L"Recent trips",  // 187
    L"All trips",  // 188
    L"No trips yet",  // 189
    L"Loading trips",  // 190
    L"Your route, cargo and verification will appear here after your first trip.",  // 191
    L"Connect to the server to load trip history.",  // 192
    L"On the road",  // 193
    L"Cancelled",  // 194
    L"Verified",  // 195
    L"Flagged",  // 196
    L"Rejected",  // 197
    L"Pending",  // 198
    L"Unverified",  // 199
    L"City, game or cargo",  // 200
    L"All",  // 201
    L"Other",  // 202
    L"From your latest 100 trips",  // 203
    L"Trip history unavailable.",  // 204
    L"No matching trips.",  // 205
    L"\u2039  Back to trips",  // 206
    L"Copy summary",  // 207
    L"Distance",  // 208
    L"Samples",  // 209
    L"Speed profile",  // 210
    L"Chart peak",  // 211
    L"Not enough data for a chart.",  // 212
    L"Job cancelled",  // 213
    L"Trip verified",  // 214
    L"Trip in progress",  // 215
    L"Trip unverified",  // 216
    L"Recording started after pickup.",  // 217
    L" trip events",  // 218
    L"Join a company",  // 219
    L"Enter the invitation code from your company.",  // 220
    L"Invite code",  // 221
    L"Join",  // 222
    L"Create a company",  // 223
    L"Choose a company name and a short tag for your team.",  // 224
    L"Company name",  // 225
    L"Tag (2\u20138)",  // 226
    L"Create company",  // 227
    L"Use at least 3 characters for the name and 2\u20138 for the tag.",  // 228
    L"Copy invite code",  // 229
    L"Drivers",  // 230
    L"In game",  // 231
    L"Last 7 days",  // 232
    L"Drivers and routes",  // 233
    L"Owner",  // 234
    L"Display name",  // 235
    L"Save name",  // 236
    L"Verified jobs",  // 237
    L"Perfect jobs",  // 238
    L"In convoy",  // 239
    L"Achievements",  // 240
    L"Unlocked",  // 241
    L"20 trips \u00B7 95+ score \u00B7 no flags",  // 242
    L"Waiting for connection",  // 243
    L"Uploading saved trips",  // 244
    L"Queue is empty",  // 245
    L"Sync now",  // 246
    L"Uploaded this session",  // 247
    L"Rejected batches",  // 248
    L"No uploads yet this session.",  // 249
    L"Last upload ",  // 250
    L" s ago",  // 251
    L"Game telemetry",  // 252
    L"Active",  // 253
    L"Waiting for plugin",  // 254
    L"Game not running",  // 255
    L"Recorded samples",  // 256
    L"Current batch",  // 257
    L"Saved batches upload automatically when you reconnect.",  // 258
    L"Diagnostics",  // 259
    L"Summary includes only connection status, game status and batch counts.",  // 260
    L"Open data folder",  // 261
    L"On",  // 262
    L"Off",  // 263
    L"Client language",  // 264
    L"Start when I sign in to Windows",  // 265
    L"Keep running when closed",  // 266
    L"Account and app",  // 267
    L"Driver account",  // 268
    L"Pending trips wait until you sign back in to the same account.",  // 269
    L"Switch server",  // 270
    L"Quit Haulwyn",  // 271
    L"offline",  // 272
    L"READY",  // 273
    L"PAUSED",  // 274
    L"NO GAME",  // 275
    L"SIGNED OUT",  // 276
    L"JOB DELIVERED",  // 277
    L"validating\u2026",  // 278
    L"\u2713 verified \u2014 clean drive",  // 279
    L"WAITING",  // 280
    L"SYNCING",  // 281
    L"GAME NOT RUNNING",  // 282
    L"PLUGIN MISSING",  // 283
    L"queue ",  // 284
    L"no active job",  // 285
    L"telemetry live \u2014 take a job",  // 286
    L"start the game and drive",  // 287
};
// These are the English texts with placeholders, in the order in which their fields appear in
// kFields and spelled the same way. They are kept out of kKeys, which holds only fixed texts. Rows
// are counted from 1 by kGiven, so the order matters: moving a line makes every given pattern
// after it point at the wrong text. Only the braces are variable; the 60, the 348 and the 24 s are
// ordinary characters of the text. The size is written out, so a removed line still compiles and
// leaves a null pointer in the last place.
inline const wchar_t* const kPatterns[15] = {
    L"{n} of 60 samples",
    L"{n} batches are waiting on this PC",
    L"Your last job was {r}, {k}.",
    L"Speed over the route, recorded up to kilometre {n} of 348",
    L"Version {v}",
    L"Offline \u2014 {n} batches queued",
    L"Your job is being recorded. {n} earlier batches are on their way to Haulwyn.",
    L"Sign-in expired, {n} batches safe on this PC",
    L"{n} batches safe on this PC, next try in 24 s",
    L"Last sync {s}",
    L"{n} batches left",
    L"Sending batch {a} of {b}",
    L"{n} samples, no gaps",
    L"{n} samples are saved on this PC",
    L"{n} batches are safe on this PC. They upload as soon as you sign in.",
};
// One fixed translation. The pattern flag says which table row refers to: kPatterns when true,
// with rows 1 to 15, or kKeys when false, with rows 1 to 287. Rows count from 1, as in the numbers
// beside kKeys, so the array index is row - 1. For example, {"de", false, 46} means kKeys[45],
// "Settings", while {"de", true, 5} means kPatterns[4], "Version {v}". The same row number with
// the other flag is a different text, so both values are needed to find the key.
struct Given { const char* code; bool pattern; int row; const wchar_t* text; };
inline const Given kGiven[] = {
    {"de", true, 1, L"{n} von 60 Messwerten"},
    {"de", true, 2, L"{n} Pakete warten auf diesem PC"},
    {"de", true, 3, L"Dein letzter Auftrag war {r}, {k}."},
    {"de", true, 4, L"Tempo auf der Route, aufgezeichnet bis Kilometer {n} von 348"},
    {"de", true, 5, L"Version {v}"},
    {"de", true, 6, L"Offline \u2014 {n} Pakete in der Warteschlange"},
    {"de", true, 7, L"Dein Auftrag wird aufgezeichnet. {n} \u00E4ltere Pakete sind unterwegs zu Haulwyn."},
    {"de", true, 8, L"Anmeldung abgelaufen, {n} Pakete sicher auf diesem PC"},
    {"de", true, 9, L"{n} Pakete sicher auf diesem PC, neuer Versuch in 24 s"},
    {"de", true, 10, L"Letzter Abgleich {s}"},
    {"de", true, 11, L"Noch {n} Pakete"},
    {"de", true, 12, L"Sende Paket {a} von {b}"},
    {"de", true, 13, L"{n} Messwerte, l\u00FCckenlos"},
    {"de", true, 14, L"{n} Messwerte sind auf diesem PC gespeichert"},
    {"de", true, 15, L"{n} Pakete sind sicher auf diesem PC. Sie werden nach der Anmeldung hochgeladen."},
    {"hu", true, 5, L"{v} verzi\u00F3"},
    {"hu", true, 12, L"{a}. csomag k\u00FCld\u00E9se / {b}"},
    {"hu", true, 7, L"A fuvarod r\u00F6gz\u00EDt\u00E9se folyik. {n} kor\u00E1bbi csomag \u00FAton a Haulwynra."},
    {"hu", false, 251, L" mp-cel ezel\u0151tt"},
    {"pl", true, 2, L"Paczki czekaj\u0105ce na tym PC: {n}"},
    {"pl", true, 11, L"Pozosta\u0142e paczki: {n}"},
    {"ro", true, 1, L"{n} din 60 de e\u0219antioane"},
    {"ro", false, 250, L"Ultima \u00EEnc\u0103rcare acum "},
    {"ro", false, 251, L" s"},
    {"ru", true, 6, L"\u041D\u0435\u0442 \u0441\u0435\u0442\u0438 \u2014 \u043F\u0430\u043A\u0435\u0442\u043E\u0432 \u0432 \u043E\u0447\u0435\u0440\u0435\u0434\u0438: {n}"},
    {"ru", true, 13, L"\u0417\u0430\u043C\u0435\u0440\u043E\u0432: {n}, \u0431\u0435\u0437 \u043F\u0440\u043E\u043F\u0443\u0441\u043A\u043E\u0432"},
    {"sk", true, 3, L"Va\u0161a posledn\u00E1 z\u00E1kazka bola {r}, {k}."},
    {"tr", true, 1, L"60 \u00F6rnekten {n}"},
    {"tr", false, 271, L"Haulwyn'tan \u00E7\u0131k"},
    {"ua", true, 4, L"\u0428\u0432\u0438\u0434\u043A\u0456\u0441\u0442\u044C \u043D\u0430 \u043C\u0430\u0440\u0448\u0440\u0443\u0442\u0456, \u0437\u0430\u043F\u0438\u0441\u0430\u043D\u043E \u0434\u043E {n}-\u0433\u043E \u043A\u0456\u043B\u043E\u043C\u0435\u0442\u0440\u0430 \u0437 348"},
    {"ua", true, 10, L"\u0421\u0438\u043D\u0445\u0440\u043E\u043D\u0456\u0437\u0430\u0446\u0456\u044F: {s}"},
    {"de", false, 250, L"Letzter Upload vor "},
    {"de", false, 251, L" s"},
    {"de", false, 271, L"Haulwyn beenden"},
    {"de", false, 46, L"Einstellungen"},
    {"de", false, 202, L"Sonstige"},
    {"ua", false, 271, L"\u0417\u0430\u043A\u0440\u0438\u0442\u0438 Haulwyn"},
};
// The two parts of a sentence with the server domain between them: before, then the domain, then
// after. The parts carry their own spaces and nothing is added when they are joined, so a lost
// space at the start of after would glue the domain to the next word.
struct DomainRow { const char* code; const wchar_t* before; const wchar_t* after; };
// Supplies the expected text for row 94, which is null in kKeys; a loop over kKeys has to step
// around that entry before using it as a string. With a domain D, German gives "D ist erreichbar".
// Hungarian is the one language with text in front, "A " and then the domain, which is why the row
// needs two parts and not just an ending. There is one row for each of the eight languages that
// appear in kGiven. A ninth language needs a row here and a larger array size.
inline const DomainRow kDomainRows[8] = {
    {"de", L"", L" ist erreichbar"},
    {"hu", L"A ", L" el\u00E9rhet\u0151"},
    {"pl", L"", L" jest osi\u0105galny"},
    {"ro", L"", L" este accesibil"},
    {"ru", L"", L" \u0434\u043E\u0441\u0442\u0443\u043F\u0435\u043D"},
    {"sk", L"", L" je dostupn\u00FD"},
    {"tr", L"", L" eri\u015Filebilir"},
    {"ua", L"", L" \u0434\u043E\u0441\u0442\u0443\u043F\u043D\u0438\u0439"},
};
// Exact rows whose translation is the key itself; every other row differs.
struct Identity { const char* code; const wchar_t* key; };
// Entries are found by language code and key text, not by row number, so reordering kKeys does not
// affect them. Both must be compared by content, since equal literals need not share an address.
// Case matters: "Offline" and "offline" are separate keys with separate entries. "XP" and
// "Windows" are listed for all eight languages, but "Server" only for German, Romanian and Slovak.
// Patterns are not covered: the German "Version {v}" equals its English pattern and has no entry
// here. When a translation starts or stops matching its key, this list has to change with it.
inline const Identity kIdentity[] = {
    {"de", L"Server"},
    {"de", L"XP"},
    {"de", L"Status"},
    {"de", L"Updates"},
    {"de", L"Windows"},
    {"de", L"COMMUNITY"},
    {"de", L"Online"},
    {"de", L"Offline"},
    {"de", L"Tag (2\u20138)"},
    {"de", L"offline"},
    {"hu", L"XP"},
    {"hu", L"Windows"},
    {"hu", L"Online"},
    {"hu", L"Offline"},
    {"hu", L"Tag (2\u20138)"},
    {"hu", L"offline"},
    {"pl", L"XP"},
    {"pl", L"Status"},
    {"pl", L"Windows"},
    {"pl", L"Online"},
    {"pl", L"Offline"},
    {"pl", L"Tag (2\u20138)"},
    {"pl", L"offline"},
    {"ro", L"Server"},
    {"ro", L"XP"},
    {"ro", L"Windows"},
    {"ro", L"Online"},
    {"ro", L"Offline"},
    {"ro", L"Tag (2\u20138)"},
    {"ro", L"offline"},
    {"ru", L"XP"},
    {"ru", L"Windows"},
    {"sk", L"Server"},
    {"sk", L"XP"},
    {"sk", L"Windows"},
    {"sk", L"Logbook"},
    {"sk", L"Online"},
    {"sk", L"Offline"},
    {"sk", L"Tag (2\u20138)"},
    {"sk", L"offline"},
    {"tr", L"XP"},
    {"tr", L"Windows"},
    {"ua", L"XP"},
    {"ua", L"Windows"},
};
}  // namespace haulwyn::ui::i18n::expected
