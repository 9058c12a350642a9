#pragma once
// The windows' built-in texts in the two built-in languages, English and
// Czech. The eight further languages use the English record; translate()
// (drawing/i18n_translate.h) turns each text into them when it is drawn.

#include <cstdint>
#include <string>
#include <string_view>

namespace haulwyn::ui::i18n {

enum class Lang : std::int32_t { English = 0, Czech = 1 };

// One text per field, in this order. Some hold a placeholder in braces
// ("{n}", "{v}", "{s}", "{a}"/"{b}", "{r}"/"{k}") that the window fills in
// before drawing. Czech batchesLeft, samplesNoGaps and samplesSavedHere hold
// three plural forms joined by "|": for one, for two to four, for the rest.
struct Strings {
    std::wstring lastBatchId;  // 0
    std::wstring batchesAlongRoute;  // 1
    std::wstring localStorageNoteNextJob;  // 2
    std::wstring nothingToUpload;  // 3
    std::wstring lastSync;  // 4
    std::wstring beingRecorded;  // 5
    std::wstring samplesOfBatch;  // 6
    std::wstring batchesWaiting;  // 7
    std::wstring localStorageNoteFilling;  // 8
    std::wstring everythingUploaded;  // 9
    std::wstring telemetryPlugin;  // 10
    std::wstring inQueue;  // 11
    std::wstring samplesCollected;  // 12
    std::wstring onService;  // 13
    std::wstring server;  // 14
    std::wstring batchSize;  // 15
    std::wstring technicalDetails;  // 16
    std::wstring waitingOnPc;  // 17
    std::wstring recordingNow;  // 18
    std::wstring inProgress;  // 19
    std::wstring latestJobsNote;  // 20
    std::wstring synced;  // 21
    std::wstring recentRecordings;  // 22
    std::wstring whatResultsMean;  // 23
    std::wstring cargoDamage;  // 24
    std::wstring driven;  // 25
    std::wstring loaded;  // 26
    std::wstring fuel;  // 27
    std::wstring recordingCompleteSoFar;  // 28
    std::wstring capturedSinceLoading;  // 29
    std::wstring startMissing;  // 30
    std::wstring startMissingNote;  // 31
    std::wstring income;  // 32
    std::wstring speedLimitExample;  // 33
    std::wstring noActiveJob;  // 34
    std::wstring lastJobSummary;  // 35
    std::wstring jobsAppearAfterPairing;  // 36
    std::wstring plannedDistance;  // 37
    std::wstring rightNow;  // 38
    std::wstring engineSpeed;  // 39
    std::wstring toGo;  // 40
    std::wstring speedOverRoute;  // 41
    std::wstring viewCurrentJob;  // 42
    std::wstring truckWear;  // 43
    std::wstring openWebLogbook;  // 44
    std::wstring xp;  // 45
    std::wstring evidence;  // 46
    std::wstring history;  // 47
    std::wstring job;  // 48
    std::wstring settings;  // 49
    std::wstring status;  // 50
    std::wstring accountAndDevice;  // 51
    std::wstring startWithWindows;  // 52
    std::wstring haveLatestVersion;  // 53
    std::wstring dark;  // 54
    std::wstring server2;  // 55
    std::wstring production;  // 56
    std::wstring everySecond;  // 57
    std::wstring openLogFolder;  // 58
    std::wstring telemetryFrequency;  // 59
    std::wstring frequencyNote;  // 60
    std::wstring language;  // 61
    std::wstring light;  // 62
    std::wstring diagnosticLogs;  // 63
    std::wstring logsKeptNote;  // 64
    std::wstring signOut;  // 65
    std::wstring recording;  // 66
    std::wstring appearance;  // 67
    std::wstring minimiseToTray;  // 68
    std::wstring closingKeepsRecording;  // 69
    std::wstring unpair;  // 70
    std::wstring updates;  // 71
    std::wstring versionText;  // 72
    std::wstring windows;  // 73
    std::wstring signInAgain;  // 74
    std::wstring signinExpiredNote;  // 75
    std::wstring uploadStopped;  // 76
    std::wstring startGameNote;  // 77
    std::wstring gameNotDetected;  // 78
    std::wstring offlineNote;  // 79
    std::wstring offlineQueued;  // 80
    std::wstring unpauseNote;  // 81
    std::wstring pausedInGame;  // 82
    std::wstring installPlugin;  // 83
    std::wstring pluginUnreadableNote;  // 84
    std::wstring pluginMissing;  // 85
    std::wstring acceptJobNote;  // 86
    std::wstring readyToRecord;  // 87
    std::wstring jobBeingRecorded;  // 88
    std::wstring recordingActiveJob;  // 89
    std::wstring startPairing;  // 90
    std::wstring pairNote;  // 91
    std::wstring pairThisDevice;  // 92
    std::wstring recordingWithBacklogNote;  // 93
    std::wstring syncingTelemetry;  // 94
    std::wstring seeWhatsNew;  // 95
    std::wstring updateDownloadedNote;  // 96
    std::wstring updateReadyInstall;  // 97
    std::wstring signinExpiredQueued;  // 98
    std::wstring serviceNotAccepting;  // 99
    std::wstring queuedRetryNote;  // 100
    std::wstring noInternet;  // 101
    std::wstring lastSyncAgo;  // 102
    std::wstring serviceUpToDate;  // 103
    std::wstring serverReachable;  // 104
    std::wstring notPairedYet;  // 105
    std::wstring batchesLeft;  // 106
    std::wstring sendingBatch;  // 107
    std::wstring waitingForGame;  // 108
    std::wstring noGameRunning;  // 109
    std::wstring pluginConnected;  // 110
    std::wstring pluginConnectedGamePaused;  // 111
    std::wstring pluginNotInstalled;  // 112
    std::wstring startsWithGame;  // 113
    std::wstring startsAfterPairing;  // 114
    std::wstring startsOncePluginInstalled;  // 115
    std::wstring notRecording;  // 116
    std::wstring samplesNoGaps;  // 117
    std::wstring recordingEverySecond;  // 118
    std::wstring samplesSavedHere;  // 119
    std::wstring recordingPaused;  // 120
    std::wstring startsWhenJobAccepted;  // 121
    std::wstring recorderReady;  // 122
    std::wstring keepDriving;  // 123
    std::wstring openWebLogbook2;  // 124
    std::wstring recentRecordings2;  // 125
    std::wstring signinTitle;  // 126
    std::wstring signinSubtitle;  // 127
    std::wstring email;  // 128
    std::wstring password;  // 129
    std::wstring show;  // 130
    std::wstring hide;  // 131
    std::wstring signIn;  // 132
    std::wstring signingIn;  // 133
    std::wstring forgotPassword;  // 134
    std::wstring orSeparator;  // 135
    std::wstring continueWithSteam;  // 136
    std::wstring newAccountPrompt;  // 137
    std::wstring createAccount;  // 138
    std::wstring credentialsError;  // 139
    std::wstring networkError;  // 140
    std::wstring signinExpiredTitle;  // 141
    std::wstring signinExpiredQueuedNote;  // 142
    std::wstring backToStatus;  // 143
    std::wstring toGo2;  // 144
    std::wstring pcClient;  // 145
};

// The record in Czech for Lang::Czech, in English for every other value.
// serverReachable names the web-site domain of the built-in web base.
Strings stringsFor(Lang lang);

// The same with a given web-site domain in serverReachable.
Strings stringsFor(Lang lang, const std::wstring& webDomain);

// The host name of a web address: no scheme, user, port, path, query or
// trailing slash ("https://example.org:8443/x/" gives "example.org").
std::wstring webSiteDomain(std::string_view webBase);

// The host of the client's built-in web-site base.
const std::wstring& builtInWebSiteDomain();

}  // namespace haulwyn::ui::i18n
