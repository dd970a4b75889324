#pragma once
// The program's own build name: the version label of the menus, the version
// header of the map web-service client and the version entry of error
// reports. The texts come from the build manifest that the build writes into
// the packaged data; without one they are empty and callers fall back to
// Version::GetBuildVersion() or to the package version.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Text.h"

// The build manifest (text members; further members are ignored).
class CloudBuildManifest {
public:
    static void Describe(engine::ClassBuilder<CloudBuildManifest>& c);

    std::string buildNumber;
    std::string buildStartTime;
    std::string scmCommitId;

    // The packaged resource's file name in the data folder.
    static constexpr const char* kResourceName = "CloudBuildManifest.json";

    // Absent when there is no such resource (or it cannot be parsed, which is
    // logged).
    static std::shared_ptr<CloudBuildManifest> Load();
    // Where Load looks; empty restores the packaged data folder's resource.
    static void SetResourcePath(std::string path);
};

class VersionCloudBuild {
public:
    static constexpr const char* platformId = "a";
    // "v0.{date}.{build}a-cb", e.g. v0.210305.123a-cb; made on first use.
    static const std::string& VERSION();
    // "1.{build}"; made on first use.
    static const std::string& SHORT_VERSION();
    // Forgets both texts, so the next use reads the manifest again.
    static void Reset();

    // The date part "yymmdd" of a build start time, or nothing when the text
    // is not a date and time.
    static bool DatePart(const std::string& buildStartTime, std::string& out);
};

class Version {
public:
    static constexpr const char* BUILD_VERSION = "v0.0-7184";
    static constexpr const char* REV_NO = "$Revision$";
    static std::string GetBuildVersion() { return BUILD_VERSION; }
};

class VersionSvn {
public:
    static constexpr const char* REV_NO = "$Revision$";
    static constexpr const char* VERSION_MAJOR_NUMBER = "v0.0";
    static constexpr const char* BUILD_VERSION = "v0.0-$Revision$";
};

// The menus' version label: when its object starts it shows VERSION, or the
// package version when that is empty, followed by "and".
class VersionSetter : public engine::Component {
public:
    static std::string LabelText(const std::string& packageVersion);

    explicit VersionSetter(std::shared_ptr<engine::Text> label = {}, std::string packageVersion = "1.0")
        : label(std::move(label)), packageVersion(std::move(packageVersion)) {}

    std::shared_ptr<engine::Text> label;
    std::string packageVersion;

protected:
    void Start() override {
        if (label) label->SetText(LabelText(packageVersion));
    }
};
