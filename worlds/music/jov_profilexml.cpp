/*
 * Loads and saves the whole set of profiles as XML. Reading parses the document first, then swaps
 * the structure's profiles under the chain lock: a child's position under the root gives its
 * channel, its children become profiles, and their children become modules. Writing walks the same
 * tree and puts each module's getName into the process attribute. The names tested in addModule
 * must therefore stay equal to those the module classes return, or a saved module is dropped on
 * the next load.
 */
#include "worlds/music/jov_profilexml.h"

#include "core/xml/xmlnode.h"
#include "core/xml/xmlreader.h"
#include "filesystem/file.h"
#include "worlds/music/jov_structure.h"

#include <cstdio>

namespace
{
// The node may be null, so that a lookup of a child element that is not there can be passed
// straight in and gives the default.
tINT32 attributeInt(const CXMLNode* node, const char* name, tINT32 defaultValue)
{
    tINT32 value = defaultValue;
    if (node)
        node->getAttributeInt(name, value, defaultValue);
    return value;
}

// Element name and process must both match. Other children, note_range among them, fall through
// without a module, which lets readProfile pass each child here unfiltered.
void addModule(JOVProfile* profile, const CXMLNode* element)
{
    std::string process;
    element->getAttribute("process", process);
    const std::string& kind = element->getName();
    if (kind == "input" && process == "volume")
        profile->addInput(
            new JOVProcessInputVolumeRescale(attributeInt(element, "from", 80), attributeInt(element, "to", 120)));
    else if (kind == "input" && process == "transpose")
        profile->addInput(new JOVProcessInputTranspose(attributeInt(element, "by", 0)));
    else if (kind == "note" && process == "process_null")
        profile->addNote(new JOVProcessNoteNull);
    else if (kind == "note" && process == "process_sfc")
        profile->addNote(new JOVProcessNoteSingleFingerChords);
    else if (kind == "output" && process == "out_midi")
        profile->addOutput(new JOVProcessOutputMIDI(attributeInt(element->findChild("channel"), "set", -1),
                                                    attributeInt(element->findChild("patch"), "set", -1)));
    else if (kind == "output" && process == "out_wave")
    {
        std::string file;
        element->getAttribute("file", file);
        profile->addOutput(new JOVProcessOutputWave(file.c_str()));
    }
}

// The caller gets ownership and hands it on to addProfile. Without a note_range the profile keeps
// its constructor's range, 0 to 87.
JOVProfile* readProfile(const CXMLNode* element)
{
    JOVProfile* profile = new JOVProfile;
    if (const CXMLNode* range = element->findChild("note_range"))
        profile->setRange(attributeInt(range, "from", JOVProfile::kLowestNote),
                          attributeInt(range, "to", JOVProfile::kHighestNote));
    for (tUINT32 i = 0; i < element->getChildCount(); ++i)
        addModule(profile, element->getChild(i));
    return profile;
}

// A template because the three lists hold different pointer types; the loop needs just the common
// base.
template <typename TModule> void writeModules(CTAVFile& file, const char* element, const TModule& modules)
{
    for (const JOVProcessModule* module : modules)
    {
        file.writeLine(std::string("<") + element + " process=\"" + module->getName() + "\"" +
                       module->getXMLAttributes() + ">");
        file.writeLine(std::string("</") + element + ">");
    }
}
} // namespace

tINT32 readJOVProfileFile(const char* path, JOVStructure* structure)
{
    CXMLDocument document;
    CXMLReader reader(&document);
    if (!reader.read(path))
        return 0;
    const CXMLNode* root = document.getRoot()->getChildCount() ? document.getRoot()->getChild(0) : nullptr;
    if (!root || root->getName() != "JOV")
        return 0;
    // Taken after the file has parsed, so that the clear and the rebuild look like one step to
    // other threads. The lock is recursive, as clear and addProfile take it again.
    JOVStructure::ChainGuard chain(structure->getChainLock());
    structure->clear();
    // Channel elements after the sixteenth are ignored; with fewer, the remaining channels stay
    // empty.
    const tUINT32 channels = root->getChildCount() < JOVStructure::kChannels ? root->getChildCount()
                                                                             : JOVStructure::kChannels;
    for (tUINT32 channel = 0; channel < channels; ++channel)
    {
        const CXMLNode* channelElement = root->getChild(channel);
        for (tUINT32 i = 0; i < channelElement->getChildCount(); ++i)
            structure->addProfile(static_cast<tINT32>(channel), readProfile(channelElement->getChild(i)));
    }
    return 1;
}

void writeJOVProfile(CTAVFile& file, const JOVProfile& profile)
{
    file.writeLine("<jov_profile>");
    // Two numbers of 11 characters and the 27 of fixed text make 49, which fits.
    char range[64];
    snprintf(range, sizeof(range), "<note_range from=\"%d\" to=\"%d\"/>", profile.getFrom(), profile.getTo());
    file.writeLine(range);
    writeModules(file, "input", profile.getInputs());
    writeModules(file, "note", profile.getNotes());
    // Outputs keep no parameters: they read back as -1 and without a sample.
    writeModules(file, "output", profile.getOutputs());
    file.writeLine("</jov_profile>");
}

tINT32 writeJOVProfileFile(const char* path, JOVStructure* structure)
{
    CTAVFile file(path, "rw");
    if (!file.openForWrite(false))
        return 0;
    JOVStructure::ChainGuard chain(structure->getChainLock());
    file.writeLine("<JOV>");
    // Empty channels are written too, because the reader counts positions: leaving one out would
    // move the later channels down.
    for (tINT32 channel = 0; channel < JOVStructure::kChannels; ++channel)
    {
        file.writeLine("<jov_channel>");
        for (const JOVProfile* profile : *structure->getProfiles(channel))
            writeJOVProfile(file, *profile);
        file.writeLine("</jov_channel>");
    }
    file.writeLine("</JOV>");
    return file.close() ? 1 : 0;
}
