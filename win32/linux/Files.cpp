/*
 * Windows-style copy and delete entry points over the Linux file layer. Each maps its Windows
 * path, returns FALSE for null or unmappable names, and turns any exception into FALSE.
 */
#include "win32/Files.h"

#include "win32/linux/FileCopy.h"
#include "win32/linux/Paths.h"

BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
    try {
        if (existingFileName == nullptr || newFileName == nullptr)
            return FALSE;
        const win32::MappedPath source = win32::MapWindowsPath(existingFileName);
        const win32::MappedPath destination = win32::MapWindowsPath(newFileName);
        if (!source || !destination)
            return FALSE;
        // Only the destination's drive is passed, because it bounds which folders are flushed.
        win32::CopyFileDurably(source.Path, destination.Path, destination.Drive,
                               failIfExists != FALSE);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

BOOL DeleteFileA(LPCSTR fileName) {
    try {
        if (fileName == nullptr)
            return FALSE;
        const win32::MappedPath file = win32::MapWindowsPath(fileName);
        if (!file)
            return FALSE;
        win32::RemoveFile(file.Path);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
