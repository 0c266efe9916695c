// The embedded board pictures. Programs that link talvo_pictures get them
// registered at start; this call makes sure of it where that start-up hook
// was not linked in (it may be called any number of times).
#pragma once

void initBoardPictures();
